/*
 * Gives a physical prop its part in an exchange and in respawning. Prepare captures the body's
 * motion and Finish restores it, so Finish counts on a Prepare before it unless keepExchangeMotion
 * is set. The prepare, finish, cancel and flash effects all go through RestartSequence and
 * JoinAmountTweens, sharing one sequence slot and one material cache. CarryWith and Dissolve are
 * tied by the busy and dissolving flags, which lets a dissolve overrule a carry that is still
 * being waited for.
 */
#include "player/exchange/ExchangeableObject.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector4.h"
#include "platform/physics/RaycastHit.h"
#include "platform/tween/Ease.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "player/carry/CarryTween.h"
#include "player/spawning/Respawner.h"

namespace corvane {

using namespace corvane::platform;

namespace {
// The ground ray starts this far below the position and ends at it.
constexpr float kGroundRayLength = 100.0f;
}  // namespace

int ExchangeableObject::ColorPropertyId() {
    return ShaderPropertyId<kColorProperty>();
}

int ExchangeableObject::OffsetPropertyId() {
    return ShaderPropertyId<kOffsetProperty>();
}

int ExchangeableObject::AmountPropertyId() {
    return ShaderPropertyId<kAmountProperty>();
}

Vector3 ExchangeableObject::GetPosition() const {
    return body->position();
}

Vector3 ExchangeableObject::GetGroundPoint() const {
    if (!bodyCollider) {
        return Vector3::zero();
    }
    const Vector3 position = GetPosition();
    // Against the shape, not the physics scene: the offset is read while an exchange has the collider
    // disabled, and it measures the object whether or not it takes part in physics.
    ColliderGeometry::Hit hit;
    // Starting below and casting up meets the underside first. With the body at height 2 and its
    // underside at 1.5, the ray starts at -98, hits at 1.5 and the result is (0, -0.5, 0).
    const Vector3 origin = position + Vector3(0.0f, -kGroundRayLength, 0.0f);
    if (bodyCollider->CurrentGeometry().Raycast(origin, Vector3::up(), kGroundRayLength, hit)) {
        return hit.point - position;
    }
    return Vector3::zero();
}

void ExchangeableObject::SetPosition(const Vector3& position) {
    body->SetPosition(position);
    body->transform()->SetPosition(position);
}

Coroutine ExchangeableObject::Prepare() {
    co_await ExchangeableGroup::Prepare();
    // Captured before exchangeMotion is applied; in the opposite order the snapshot would hold the
    // frozen motion and Finish would give that back.
    runtime_->savedMotion = RigidbodySnapshot::Capture(*body);
    exchangeMotion.Restore(*body);
    if (effectSettings) {
        co_await PlayEffect(effectSettings);
    }
}

Coroutine ExchangeableObject::Finish(Vector3 offset) {
    // The flag drops first and a frame passes, so followers of the flag react before the body gets
    // its motion back.
    co_await ExchangeableGroup::Finish(offset);
    (keepExchangeMotion ? exchangeMotion : runtime_->savedMotion).Restore(*body);
    if (effectSettings) {
        PlayFinishEffect(*effectSettings, offset);
    }
}

void ExchangeableObject::CancelExchange() {
    ExchangeableGroup::CancelExchange();
    if (!effectSettings) {
        return;
    }
    // No setup is passed, so colour and offset stay as the interrupted effect left them and only
    // the amount moves.
    JoinAmountTweens(RestartSequence(), 0.0f, effectSettings->fadeOutDuration, nullptr,
                     [](ValueTween<float>& fade) { fade.SetEase(Ease::Linear); });
}

// The settings come by value so that the coroutine holds its own reference across its waits.
Coroutine ExchangeableObject::PlayEffect(Ref<ExchangeEffectSettings> settings) {
    // The delay precedes the sound, the prefabs and the restart, so an effect already running goes
    // on until it has passed.
    co_await WaitForSeconds(settings->delay);
    prepareSound.Post(gameObject());
    SpawnPrefabs(settings->preparePrefabs);
    // A copy, not a reference to the slot: another effect may restart the slot while this
    // coroutine waits, and the wait must stay on this sequence.
    Sequence sequence = RestartSequence();
    JoinAmountTweens(
        sequence, 1.0f, settings->duration,
        [&settings](const Ref<Material>& material) {
            // Clears the offset that an earlier finish effect may have left on the material.
            SetVector(material, Vector3::zero());
            SetColor(material, *settings);
        },
        [&settings](ValueTween<float>& tween) { tween.SetEase(settings->prepareEase); });
    // A sequence without tweens completes in the kit's next update, so the phase never hangs on it.
    co_await sequence;
}

void ExchangeableObject::PlayFinishEffect(const ExchangeEffectSettings& settings, const Vector3& offset) {
    finishSound.Post(gameObject());
    SpawnPrefabs(settings.finishPrefabs);
    // The lambdas may capture the reference parameters because JoinAmountTweens calls them before
    // it returns and keeps neither.
    JoinAmountTweens(
        RestartSequence(), 0.0f, settings.duration,
        [&settings, &offset](const Ref<Material>& material) {
            SetVector(material, offset);
            SetColor(material, settings);
        },
        [&settings](ValueTween<float>& tween) { tween.SetEase(settings.finishEase); });
}

void ExchangeableObject::SpawnPrefabs(const std::vector<Ref<GameObject>>& prefabs) {
    const Ref<Transform> parent = body->transform();
    for (const Ref<GameObject>& prefab : prefabs) {
        // Parented to the body's transform, so the effect follows the object when it is moved.
        Instantiate(prefab, body->position(), Quaternion::identity(), parent);
    }
}

const std::vector<Ref<Material>>& ExchangeableObject::GetMaterials() {
    // The optional tells "not collected yet" from "no materials", so an empty result is kept too.
    // Changes to renderers after the first call are not picked up.
    if (!runtime_->materialCache) {
        runtime_->materialCache = CollectMaterials(&renderers);
    }
    return *runtime_->materialCache;
}

void ExchangeableObject::Flash() {
    if (!flashSettings) {
        return;
    }
    const ExchangeEffectSettings& settings = *flashSettings;
    Sequence& sequence = RestartSequence();
    // From fixes the start at 1, so the flash falls from the full amount to 0 whatever the
    // previous effect left behind.
    JoinAmountTweens(
        sequence, 0.0f, settings.duration, [&settings](const Ref<Material>& material) { SetColor(material, settings); },
        [&settings](ValueTween<float>& tween) { tween.From(1.0f).SetEase(settings.finishEase); });
    sequence.Join(TweenScale(transform(), Vector3::one(), settings.duration));
    sequence.SetEase(settings.finishEase);
}

Coroutine ExchangeableObject::CarryWith(Ref<Respawner> carrier) {
    runtime_->isBusy = true;
    // Without a carry tween there is nothing to wait for, and the busy flag is set and cleared in
    // one run.
    if (const Ref<CarryTween> carry = GetComponent<CarryTween>()) {
        co_await carry->Carry(carrier);
    }
    // A dissolve during the carry keeps the object busy: it is leaving play.
    if (!runtime_->dissolving) {
        runtime_->isBusy = false;
    }
}

Coroutine ExchangeableObject::OnRespawned(Respawner& respawner) {
    // Not a coroutine itself: the respawner becomes a Ref before CarryWith starts, so the waiting
    // coroutine holds no bare reference.
    return CarryWith(Ref<Respawner>(respawner));
}

void ExchangeableObject::Dissolve() {
    runtime_->isBusy = true;
    runtime_->dissolving = true;
    const Ref<GameObject> object = gameObject();
    // Captures the engine object and not this component, since it may run only when the shrink
    // completes. The check covers an object destroyed in the meantime.
    const auto leave = [object] {
        if (object) {
            // Deactivated at once, so the object is already out of play during the second before
            // it is destroyed.
            object->SetActive(false);
            Destroy(object, kDestroyDelay);
        }
    };
    if (const Ref<CarryTween> carry = GetComponent<CarryTween>()) {
        Sequence shrink = carry->Shrink();
        if (shrink.IsActive()) {
            shrink.OnComplete(leave);
        }
        return;
    }
    leave();
}

Sequence& ExchangeableObject::RestartSequence() {
    runtime_->effectSequence = Tweens::NewSequence();
    return runtime_->effectSequence;
}

std::vector<Ref<Material>> ExchangeableObject::CollectMaterials(const std::vector<Ref<Renderer>>* renderers) {
    std::vector<Ref<Material>> materials;
    // A null list counts as one without materials.
    if (renderers == nullptr) {
        return materials;
    }
    for (const Ref<Renderer>& renderer : *renderers) {
        for (const Ref<Material>& material : renderer->materials()) {
            // Kept in renderer order and without removing duplicates: renderers with two and one
            // materials give three entries.
            materials.push_back(material);
        }
    }
    return materials;
}

void ExchangeableObject::SetColor(const Ref<Material>& material, const ExchangeEffectSettings& settings) {
    material->SetColor(ColorPropertyId(), settings.color);
}

void ExchangeableObject::SetVector(const Ref<Material>& material, const Vector3& offset) {
    material->SetVector(OffsetPropertyId(), Vector4(offset.x, offset.y, offset.z, 0.0f));
}

void ExchangeableObject::JoinAmountTweens(Sequence& sequence, float endValue, float duration,
                                          const MaterialSetup& setup, const TweenShape& shape) {
    for (const Ref<Material>& material : GetMaterials()) {
        // The nullptr from CancelExchange arrives as an empty function, which tests false. The
        // setup runs before the tween is created, so it also reaches a material that then gets no
        // tween.
        if (setup) {
            setup(material);
        }
        auto tween = CreateFloatTween(material, endValue, duration);
        if (!tween.IsEmpty()) {
            shape(tween);
            sequence.Join(tween);
        }
    }
}

ValueTween<float> ExchangeableObject::CreateFloatTween(const Ref<Material>& material, float endValue, float duration) {
    return TweenFloat(material, endValue, AmountPropertyId(), duration);
}

}  // namespace corvane
