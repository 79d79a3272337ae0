/*
 * Turns a use press into either a release or a ray-cast grab, and on each physics step steers the
 * held prop by setting its body's velocities. Both paths share the state in runtime_, where an
 * empty held reference means nothing is carried. Every let-go ends in ForgetHeld, reached through
 * Release for a prop that still exists and through LetGoOfGone for one that has vanished.
 */
#include "player/grab/Grabber.h"

#include <cmath>
#include <limits>

#include "foundation/input/InputService.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/bodies/LockableBody.h"

namespace corvane {

using namespace corvane::platform;

void Grabber::Awake() {
    if (!characterMovement) {
        characterMovement = GetComponent<CharacterMovement>();
    }
}

Vector3 Grabber::SnapToAxis(const Vector3& v) {
    const float a = std::fabs(v.x);
    const float b = std::fabs(v.y);
    const float c = std::fabs(v.z);
    const auto sign = [](float value) { return value >= 0.0f ? 1.0f : -1.0f; };
    // The largest component by magnitude wins and keeps its sign: (0.2, -0.9, 0.3) fails this
    // test, passes the next and gives (0, -1, 0).
    if (a > b && a > c) {
        return Vector3(sign(v.x), 0.0f, 0.0f);
    }
    if (b > a && b > c) {
        return Vector3(0.0f, sign(v.y), 0.0f);
    }
    return Vector3(0.0f, 0.0f, sign(v.z));
}

void Grabber::Update() {
    if (!InputService::UseTriggered()) {
        return;
    }
    // A destroyed prop still leaves the reference non-empty, so this press goes to Release, which
    // cleans up, and does not start a new grab.
    if (!runtime_->held.IsEmpty()) {
        Release();
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(cameraLook_->GetRay(), hit, maxDistance, layerMask->mask, QueryTriggerInteraction::Ignore)) {
        return;
    }
    Ref<IGrabbable> grabbable;
    if (!hit.collider()->gameObject()->TryGetComponent(grabbable)) {
        return;
    }
    // The player cannot pick up what it stands on.
    if (grabbable->Rigidbody() == characterMovement->groundRigidbody()) {
        return;
    }
    Grab(grabbable);
}

void Grabber::Grab(const Ref<IGrabbable>& target) {
    if (!target) {
        throw ArgumentNullError("target");
    }
    if (!target->IsHoverable()) {
        return;
    }
    // Must be set before the subscription below, since OnHeldTriggered goes straight to Release,
    // which does nothing while held is empty.
    runtime_->held = target;
    const Ref<Transform> player = characterMovement->transform();
    const Ref<Transform> prop = target->Rigidbody()->transform();
    // Kept in the player's space so that Carry can turn it with the yaw. A prop facing (0.2, 0.1,
    // -0.9) there is stored as (0, 0, -1) and keeps facing the player.
    runtime_->heldForward = SnapToAxis(player->InverseTransformDirection(prop->forward()));
    runtime_->heldUp = SnapToAxis(player->InverseTransformDirection(prop->up()));
    heldTriggered_ = target->Triggered().Subscribe(this, &Grabber::OnHeldTriggered);
    target->OnGrabbed();
    Grabbed.Raise();
}

void Grabber::OnHeldTriggered(LockableBody& /*body*/) {
    Release();
}

void Grabber::Release() {
    if (runtime_->held.IsEmpty()) {
        return;
    }
    if (HeldIsGone()) {
        LetGoOfGone();
        return;
    }
    const Ref<IGrabbable> held = runtime_->held;
    // Unsubscribing first keeps an event raised inside OnReleased from re-entering Release through
    // OnHeldTriggered.
    heldTriggered_.Reset();
    held->OnReleased();
    ForgetHeld();
}

bool Grabber::HeldIsGone() const {
    const IGrabbable* held = runtime_->held.Get();
    // The null test has to come first, because the later ones call into the prop. A held object
    // that is not a component skips the activity test.
    if (held == nullptr || !held->Rigidbody()) {
        return true;
    }
    const Object* object = runtime_->held.GetObject();
    const auto* component = dynamic_cast<const Component*>(object);
    return component != nullptr && !component->gameObject()->activeInHierarchy();
}

void Grabber::LetGoOfGone() {
    // A prop that still exists keeps no handler of ours; a destroyed one took its event with it.
    heldTriggered_.Reset();
    runtime_->dropTimerRunning = false;
    ForgetHeld();
}

void Grabber::ForgetHeld() {
    // Emptied before Released is raised, so listeners already see IsHolding as false.
    runtime_->held = Ref<IGrabbable>();
    runtime_->heldForward = Vector3::forward();
    Released.Raise();
}

void Grabber::FixedUpdate() {
    if (!runtime_->held.IsEmpty()) {
        Carry(Time::deltaTime());
    }
}

void Grabber::Carry(float deltaTime) {
    if (HeldIsGone()) {
        LetGoOfGone();
        return;
    }
    const Ref<Rigidbody> body = runtime_->held->Rigidbody();
    // Keeps the hold point out from under the feet. With the defaults, a pitch of 80 is cut to 50,
    // which puts the point about 1.6 m ahead of holdOrigin and 1.9 m below it.
    const float pitch = Mathf::Clamp(cameraLook_->pitch, minCarryPitch, maxCarryPitch);
    const float yaw = cameraLook_->yaw;
    const Vector3 holdPoint =
        holdOrigin->position() + Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::forward() * holdDistance;

    Vector3 velocity = body->velocity();
    // Called only for the velocity it updates; the returned position is dropped, so the physics
    // step still moves the body and obstacles can hold it back.
    Vector3::SmoothDamp(body->position(), holdPoint, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                        deltaTime);
    body->SetVelocity(velocity);

    // Turn to the held orientation, following the view's yaw only, in one step when nothing resists.
    const Quaternion yawOnly = Quaternion::Euler(0.0f, yaw, 0.0f);
    const Quaternion target = Quaternion::LookRotation(yawOnly * runtime_->heldForward, yawOnly * runtime_->heldUp);
    const Quaternion delta = target * Quaternion::Inverse(body->rotation());
    float angle = 0.0f;
    Vector3 axis;
    delta.ToAngleAxis(angle, axis);
    Vector3 angularVelocity = Vector3::zero();
    // An infinite axis has no direction to normalize, so the angular velocity then stays zero.
    if (!std::isinf(axis.x)) {
        // Takes the shorter way round: 270 degrees about an axis becomes 90 degrees about its
        // opposite.
        if (angle > 180.0f) {
            angle = 360.0f - angle;
            axis = -axis;
        }
        // Degrees become radians per second: 9 degrees left in a step of 0.02 s gives about 7.85
        // rad/s.
        angularVelocity = axis.normalized() * (angle * Mathf::Deg2Rad / deltaTime);
    }
    body->SetAngularVelocity(angularVelocity);

    CheckDistance(holdPoint, deltaTime);
}

void Grabber::CheckDistance(const Vector3& holdPoint, float deltaTime) {
    const float distance = Vector3::Distance(runtime_->held->Rigidbody()->position(), holdPoint);
    if (distance <= dropDistance) {
        runtime_->dropTimerRunning = false;
        return;
    }
    // The countdown starts on the first step out of range, and a single step back within range
    // cancels it.
    if (!runtime_->dropTimerRunning) {
        runtime_->dropTimer = dropDelay;
        runtime_->dropTimerRunning = true;
    }
    // Tested before the subtraction below, so a delay of 0.5 with steps of 0.25 drops the prop on
    // the third step out of range.
    if (runtime_->dropTimer <= 0.0f) {
        runtime_->dropTimerRunning = false;
        Release();
    }
    runtime_->dropTimer -= deltaTime;
}

}  // namespace corvane
