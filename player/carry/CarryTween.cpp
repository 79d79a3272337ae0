/*
 * Drives a prop's entry and exit as tween sequences kept in one shared runtime slot. Carry
 * attaches the body, prepares the material, then queues rise, release and fade, and its coroutine
 * waits on that sequence while callbacks switch the carrying state. Shrink freezes the body, kills
 * the stored sequence and puts its own in the slot. Body and renderer must be set, by
 * configuration or by Awake, before a carry begins.
 */
#include "player/carry/CarryTween.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector4.h"
#include "platform/physics/Collider.h"
#include "platform/system/Format.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "player/spawning/Respawner.h"

namespace corvane {

using namespace corvane::platform;

int CarryTween::OriginPropertyId() {
    return ShaderPropertyId<kOriginProperty>();
}

int CarryTween::FadePropertyId() {
    return ShaderPropertyId<kFadeProperty>();
}

void CarryTween::Awake() {
    if (!carryBody) {
        carryBody = GetComponent<Rigidbody>();
    }
    if (!carryRenderer) {
        carryRenderer = GetComponent<Renderer>();
    }
}

void CarryTween::OnDestroy() {
    KillTweenIfActive(runtime_->carrySequence, true);
}

void CarryTween::SetCarrying(bool carrying) {
    // The flag changes before the event is raised, so a handler that asks IsCarrying gets the new
    // state.
    runtime_->isCarrying = carrying;
    (carrying ? CarryStarted : CarryEnded).Raise();
}

Coroutine CarryTween::Carry(Ref<Respawner> carrier) {
    if (!carrier) {
        throw ArgumentNullError("carrier");
    }
    Sequence sequence = Tweens::NewSequence();
    runtime_->carrySequence = sequence;
    sequence.AppendCallback([this] { SetCarrying(true); });

    // Attaching comes before the positions are read, so p, start and end below are all in the
    // carrier's space.
    Attach(carrier);
    SetOrigin(carrier->transform()->position());

    // Sunk by the upper extent at the start, lifted by the lower extent at the end: a rise by the body's height.
    const Ref<Transform> bodyTransform = carryBody->transform();
    const Bounds bounds = carryRenderer->localBounds();
    const Vector3 low = bodyTransform->InverseTransformVector(bounds.center - bounds.extents);
    const Vector3 high = bodyTransform->InverseTransformVector(bounds.center + bounds.extents);
    const Vector3 p = GetLocalPosition();
    // With p.y = 2, low.y = -0.5 and high.y = 0.5, the body starts at 1.5 and ends at 2.5, a rise
    // of 1.
    const Vector3 start(p.x, p.y - high.y, p.z);
    const Vector3 end(p.x, p.y - low.y, p.z);
    SetLocalPosition(start);

    // Both lambdas convert through the current parent whenever they run, so the rise stays
    // relative to a carrier that moves meanwhile.
    auto rise = Tweens::To([this] { return GetLocalPosition(); },
                           [this](const Vector3& position) { SetLocalPosition(position); }, end, moveDuration);
    rise.SetTarget(carryBody).From(start).SetEase(Ease::InQuad);
    auto fade = TweenFloat(runtime_->carryMaterial, 0.0f, FadePropertyId(), fadeDuration);
    fade.From(1.0f);

    sequence.Join(rise);
    // The release sits between rise and fade: with the default durations the body is let go after
    // 1 second, while the carrying state lasts until the fade ends at 1.5 seconds.
    sequence.AppendCallback([this, carrier] { Detach(carrier); });
    if (fade.IsEmpty()) {
        // A material without the effect property keeps the carry's length.
        sequence.AppendInterval(fadeDuration);
    } else {
        sequence.Append(fade);
    }
    sequence.AppendCallback([this] { SetCarrying(false); });

    co_await sequence;
}

Sequence CarryTween::Shrink() {
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(false)) {
        collider->SetEnabled(false);
    }
    // An empty parent changes no parenting and leaves previousParent alone; the call serves to
    // make the body kinematic.
    Attach(Ref<Component>());
    // False stops the carry where it stands, unlike the completing kill in OnDestroy. Completing
    // here would run the pending Detach and make the body dynamic again during the shrink.
    KillTweenIfActive(runtime_->carrySequence, false);
    runtime_->carrySequence = Tweens::NewSequence();
    runtime_->carrySequence.Append(TweenScale(transform(), Vector3::zero(), kShrinkDuration));
    return runtime_->carrySequence;
}

void CarryTween::Attach(const Ref<Component>& parent) {
    if (parent) {
        // Read before SetParent, which would otherwise make the carrier itself the parent to
        // return to.
        runtime_->previousParent = carryBody->transform()->parent();
        carryBody->transform()->SetParent(parent->transform(), true);
    }
    carryBody->SetIsKinematic(true);
}

void CarryTween::Detach(const Ref<Respawner>& carrier) {
    // A body that had no parent before the carry goes back to the scene root, since previousParent
    // is then empty.
    carryBody->transform()->SetParent(runtime_->previousParent, true);
    // The body has to be dynamic before the velocities are set, because a kinematic body does not
    // take them.
    carryBody->SetIsKinematic(false);
    carryBody->SetAngularVelocity(Vector3::zero());
    // The carrier may have gone during the carry; its body is then as missing as an unset one.
    const Ref<Rigidbody> carrierBody = carrier ? carrier->carrierBody : Ref<Rigidbody>();
    if (carrierBody) {
        const Vector3 velocity = carrierBody->velocity();
        Debug::Log(Format("Carry released with the carrier's velocity ({0:F2}, {1:F2}, {2:F2}).", velocity.x,
                          velocity.y, velocity.z));
        carryBody->SetVelocity(velocity);
    } else {
        carryBody->SetVelocity(Vector3::zero());
    }
}

Vector3 CarryTween::GetLocalPosition() const {
    const Vector3 position = carryBody->position();
    if (const Ref<Transform> parent = carryBody->transform()->parent()) {
        return parent->InverseTransformPoint(position);
    }
    return position;
}

void CarryTween::SetLocalPosition(const Vector3& position) {
    Vector3 world = position;
    if (const Ref<Transform> parent = carryBody->transform()->parent()) {
        world = parent->TransformPoint(position);
    }
    // Transform and body are both written: GetLocalPosition reads the body's position, and the
    // transform would otherwise lag behind it.
    carryBody->transform()->SetPosition(world);
    carryBody->SetPosition(world);
}

void CarryTween::SetOrigin(const Vector3& position) {
    // Fetched once and kept, so later carries and the fade tween work on the same material.
    if (!runtime_->carryMaterial) {
        runtime_->carryMaterial = carryRenderer->material();
    }
    // The position travels in the colour channels: (3, 1, -2) is stored as red 3, green 1, blue
    // -2, with alpha 0.
    runtime_->carryMaterial->SetColor(OriginPropertyId(), Color(position.x, position.y, position.z, 0.0f));
    runtime_->carryMaterial->SetFloat(FadePropertyId(), 1.0f);
}

}  // namespace corvane
