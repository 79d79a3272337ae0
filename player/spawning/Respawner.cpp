/*
 * Level start stores the selection set, hides the template and may make the first copy; true
 * signals lead to the same Respawn routine. That routine retires the old copy, creates the new
 * one, starts the respawn listeners, activates the copy and then announces it. The template is
 * checked again on each respawn, before the old copy is touched, so an unusable template leaves
 * the current copy in play.
 */
#include "player/spawning/Respawner.h"

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchange/IExchangeable.h"
#include "player/spawning/IRespawnListener.h"

namespace corvane {

using namespace corvane::platform;

void Respawner::OnLevelStarted(const LevelStarted& message) {
    trackedSet = message.Selection;
    Ref<Behaviour> templateComponent;
    if (!TryGetTemplate(templateComponent)) {
        return;
    }
    // Copies are made from a hidden template, so each starts inactive until its listeners have begun.
    templateComponent->gameObject()->SetActive(false);
    if (respawnOnStart) {
        Respawn();
    }
}

void Respawner::Receive(bool value) {
    if (value) {
        Respawn();
    }
}

bool Respawner::TryGetTemplate(Ref<Behaviour>& component) {
    // The cast gives null both for an empty template and for one that is not a component, so one
    // test covers both.
    auto* behaviour = dynamic_cast<Behaviour*>(template_.Value());
    if (behaviour == nullptr || !template_.HoldsEngineObject()) {
        Debug::LogError(kTemplateError, this);
        component = Ref<Behaviour>();
        return false;
    }
    component = Ref<Behaviour>(behaviour);
    return true;
}

void Respawner::Respawn() {
    Ref<Behaviour> templateComponent;
    if (!TryGetTemplate(templateComponent)) {
        return;
    }

    if (IRespawnable* old = current.Get()) {
        // Without a selection set (a signal before the level started) the old copy cannot be selected.
        if (auto* exchangeable = dynamic_cast<IExchangeable*>(old); exchangeable != nullptr && trackedSet) {
            // Deselected before it despawns, so the selection does not keep a copy that is out of
            // play.
            trackedSet->Remove(ExchangeableRef(*exchangeable));
        }
        if (old->Despawning()) {
            old->Despawning().Raise(*old);
        }
        old->Despawn();
    }

    // The rotation comes from the configured angles alone; the respawner's own rotation is not
    // used, unlike its position.
    const Quaternion rotation = Quaternion::Euler(spawnRotation);
    const Vector3 position = transform()->position();
    const Ref<Behaviour> copy = Instantiate(templateComponent, position, rotation);
    if (!copy) {
        return;
    }

    // Listeners under the respawner start before those under the copy.
    std::vector<Ref<IRespawnListener>> listeners = gameObject()->GetComponentsInChildren<IRespawnListener>(true);
    for (auto& listener : copy->gameObject()->GetComponentsInChildren<IRespawnListener>(true)) {
        listeners.push_back(listener);
    }
    for (const auto& listener : listeners) {
        StartCoroutine(listener->OnRespawned(*this));
    }

    copy->gameObject()->SetActive(true);
    // Until here `current` still refers to the old copy, or is empty on the first spawn, even for
    // the listeners started above. It is switched before the event, so Spawned handlers see the
    // new copy.
    current = Ref<IRespawnable>(dynamic_cast<IRespawnable*>(copy.Get()));
    Spawned.Raise(copy->gameObject());
}

}  // namespace corvane
