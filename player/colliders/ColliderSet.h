#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/Collider.h"

namespace corvane {

// Keeps the colliders inside its trigger volume and announces every arrival and departure, so other components
// react to what enters and leaves without handling trigger callbacks themselves. Handlers run synchronously
// inside the set's update of its members and may change the set.
class ColliderSet : public platform::Behaviour {
public:
    // Raised on every Add, also for a collider already held.
    platform::Event<platform::Collider&> Added;
    // Raised on every Remove, also for a collider that was not held, and once for a member found destroyed by
    // Prune. The reference may therefore be dead: handlers use only its identity (Ref::Slot) and never read
    // the collider without testing it.
    platform::Event<const platform::Ref<platform::Collider>&> Removed;

    // Members in the order they arrived; a destroyed collider stays until the next Prune or Clear.
    const std::vector<platform::Ref<platform::Collider>>& colliders() const { return runtime_->colliders; }

    void Add(platform::Collider& other);
    void Remove(platform::Collider& other);
    // Removes (with Removed) every member that is destroyed, disabled or whose object is inactive: those leave
    // without a trigger exit. A destroyed member is reported with its dead reference, so listeners that count
    // occupants never keep it for ever.
    void Prune();
    // Empties the set, then raises Removed for each member still alive, in arrival order. Destroyed members
    // are dropped without an event.
    void Clear();

    void OnTriggerEnter(platform::Collider& other) override { Add(other); }
    void OnTriggerExit(platform::Collider& other) override { Remove(other); }
    // Pruning follows the physics steps that deliver the enters and exits.
    void FixedUpdate() override { Prune(); }
    // Disabling, deactivating and destroying all stop the tracking.
    void OnDisable() override { Clear(); }

private:
    // Both passes collect into this list first and act afterwards, so handlers may change the set. It is
    // taken out while a pass runs (a nested pass gets its own) and keeps its capacity, so a prune that finds
    // nothing allocates nothing.
    std::vector<platform::Ref<platform::Collider>> TakeScratch();
    void ReturnScratch(std::vector<platform::Ref<platform::Collider>> scratch);

    struct Runtime {
        std::vector<platform::Ref<platform::Collider>> colliders;
        std::vector<platform::Ref<platform::Collider>> scratch;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
