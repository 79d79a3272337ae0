/*
 * Keeps a list of clip effects in step with the bodies in a collider set. The set's two events
 * drive it: an added collider is resolved to its body and gets a new effect, a removed one is
 * resolved the same way and its effect is looked up by target. The list holds references to
 * objects that can die with their bodies, so entries are checked or dropped before use.
 */
#include "presentation/effects/PlaneClipZone.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "player/exchange/ExchangeableCharacter.h"

namespace corvane {

using namespace corvane::platform;

Ref<ExchangeableObject> PlaneClipZone::BodyOf(const Collider& collider) {
    Ref<ExchangeableObject> body = collider.gameObject()->GetComponentInChildren<ExchangeableObject>(false);
    // Only the player's exact class is left out; classes derived from it are not.
    if (!body) {
        return {};
    }
    const ExchangeableObject& object = *body;
    // The typeid of a reference to a polymorphic object gives its run-time type, so this compares
    // the exact class, where a cast would also match derived ones.
    if (typeid(object) == typeid(ExchangeableCharacter)) {
        return {};
    }
    return body;
}

void PlaneClipZone::OnColliderAdded(Collider& collider) {
    const Ref<ExchangeableObject> body = BodyOf(collider);
    if (!body) {
        return;
    }
    const Ref<GameObject> instance = Instantiate(ClipEffectPrefab, body->transform());
    const Ref<PlaneClipEffect> effect = instance->GetComponent<PlaneClipEffect>();
    Debug::Log(effect->ToString() + kAddedText, this);
    effect->Init(body, transform());
    runtime_->effects.push_back(effect);
}

void PlaneClipZone::OnColliderRemoved(const Ref<Collider>& collider) {
    // Done before the early returns, so a destroyed collider still cleans the list, and before the
    // search below, which calls Target on each entry it visits.
    DropDeadEffects();
    if (!collider) {
        return;
    }
    const Ref<ExchangeableObject> body = BodyOf(*collider);
    if (!body) {
        return;
    }
    auto& effects = runtime_->effects;
    const auto found = std::find_if(effects.begin(), effects.end(),
                                    [&body](const Ref<PlaneClipEffect>& effect) { return effect->Target() == body; });
    const bool present = found != effects.end();
    Debug::Log((present ? (*found)->ToString() : std::string()) + kRemovedText, this);
    if (present) {
        // The reference is copied first because erase invalidates the iterator.
        const Ref<PlaneClipEffect> effect = *found;
        effects.erase(found);
        Destroy(effect->gameObject());
    }
}

void PlaneClipZone::OnEnable() {
    runtime_->effects.clear();
    colliderEvents_ += Colliders->Added.Subscribe(this, &PlaneClipZone::OnColliderAdded);
    colliderEvents_ += Colliders->Removed.Subscribe(this, &PlaneClipZone::OnColliderRemoved);
}

void PlaneClipZone::OnDisable() {
    // Unsubscribing comes first, so no collider event can change the list while the effects are
    // being destroyed.
    colliderEvents_.Clear();
    for (const Ref<PlaneClipEffect>& effect : runtime_->effects) {
        if (effect) {
            Destroy(effect->gameObject());
        }
    }
    runtime_->effects.clear();
}

void PlaneClipZone::DropDeadEffects() {
    auto& effects = runtime_->effects;
    // remove_if moves the live entries forward in their order and erase cuts the tail: live A,
    // dead, live B becomes A, B.
    effects.erase(
        std::remove_if(effects.begin(), effects.end(), [](const Ref<PlaneClipEffect>& effect) { return !effect; }),
        effects.end());
}

}  // namespace corvane
