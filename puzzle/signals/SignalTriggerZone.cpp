/*
 * Turns the collider set's Added and Removed events into an on/off signal by keeping a list of
 * accepted colliders. OnEnable looks up the set and subscribes, OnDisable unsubscribes, and the
 * list outlives both, so its entries carry over into the next enabled period.
 */
#include "puzzle/signals/SignalTriggerZone.h"

#include <algorithm>

#include "foundation/tags/TagSet.h"
#include "platform/core/Errors.h"
#include "player/colliders/ColliderSet.h"

namespace corvane {

using namespace corvane::platform;

bool SignalTriggerZone::Accepts(const Collider& collider) const {
    return TagSet::HasAnyTag(collider, tags);
}

void SignalTriggerZone::OnColliderAdded(Collider& collider) {
    if (!isActiveAndEnabled() || !Accepts(collider)) {
        return;
    }
    runtime_->occupants.emplace_back(&collider);
    SetState(true);
    Entered.Raise(collider);
}

void SignalTriggerZone::OnColliderRemoved(const Ref<Collider>& collider) {
    if (!isActiveAndEnabled()) {
        return;
    }
    auto& occupants = runtime_->occupants;
    // By identity: a destroyed collider still names its own entry.
    const auto found = std::find_if(occupants.begin(), occupants.end(),
                                    [&collider](const Ref<Collider>& held) { return held.Slot() == collider.Slot(); });
    // Tags are not checked again on removal; being in the list decides, so a collider whose tags
    // changed while inside still leaves.
    const bool wasOccupant = found != occupants.end();
    if (wasOccupant) {
        // Only the first matching entry goes, so a collider added twice keeps the signal on until
        // its second removal.
        occupants.erase(found);
    }
    if (occupants.empty()) {
        SetState(false);
    }
    if (wasOccupant) {
        Left.Raise(collider);
    }
}

void SignalTriggerZone::OnEnable() {
    runtime_->colliderSet = GetComponent<ColliderSet>();
    if (!runtime_->colliderSet) {
        throw NullReferenceError("SignalTriggerZone '" + name() + "' needs a ColliderSet on its object");
    }
    runtime_->subscriptions += runtime_->colliderSet->Added.Subscribe(this, &SignalTriggerZone::OnColliderAdded);
    runtime_->subscriptions += runtime_->colliderSet->Removed.Subscribe(this, &SignalTriggerZone::OnColliderRemoved);
}

void SignalTriggerZone::OnDisable() {
    runtime_->subscriptions.Clear();
}

}  // namespace corvane
