/*
 * Maintains a list of colliders without duplicates and raises an event for each change. Trigger
 * callbacks feed Add and Remove, FixedUpdate prunes members that left without an exit, and
 * OnDisable clears the rest. Prune and Clear walk a borrowed scratch list instead of the live one,
 * because the handlers they call may alter the membership.
 */
#include "player/colliders/ColliderSet.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// Identity of the engine object, whether or not it is still alive.
auto SameObject(const Collider& collider) {
    const ObjectSlot* slot = collider.Slot().get();
    return [slot](const Ref<Collider>& member) { return member.Slot().get() == slot; };
}

}  // namespace

void ColliderSet::Add(Collider& other) {
    auto& colliders = runtime_->colliders;
    // A collider that enters twice is held once, so a single Remove takes it out. The event below
    // follows the insertion, and handlers find the collider already listed.
    if (std::none_of(colliders.begin(), colliders.end(), SameObject(other))) {
        colliders.emplace_back(&other);
    }
    Added.Raise(other);
}

void ColliderSet::Remove(Collider& other) {
    auto& colliders = runtime_->colliders;
    const auto found = std::find_if(colliders.begin(), colliders.end(), SameObject(other));
    if (found != colliders.end()) {
        colliders.erase(found);
    }
    Removed.Raise(Ref<Collider>(other));
}

void ColliderSet::Prune() {
    auto& colliders = runtime_->colliders;
    auto leaving = TakeScratch();
    for (const Ref<Collider>& member : colliders) {
        const Collider* collider = member.Get();
        if (collider == nullptr || !(collider->enabled() && collider->gameObject()->activeInHierarchy())) {
            leaving.push_back(member);
        }
    }
    for (const Ref<Collider>& member : leaving) {
        // Looked up again, since a handler called earlier in this loop may have destroyed a
        // collider that was alive when it was collected.
        if (Collider* collider = member.Get()) {
            Remove(*collider);
            continue;
        }
        // Destroyed, before this pass or by an earlier handler of it: reported once, then forgotten. A handler
        // may already have taken it out (Clear); then it is not reported again.
        const auto found = std::find_if(colliders.begin(), colliders.end(),
                                        [&member](const Ref<Collider>& held) { return held.Slot() == member.Slot(); });
        if (found != colliders.end()) {
            colliders.erase(found);
            Removed.Raise(member);
        }
    }
    ReturnScratch(std::move(leaving));
}

void ColliderSet::Clear() {
    auto& colliders = runtime_->colliders;
    auto members = TakeScratch();
    members.assign(colliders.begin(), colliders.end());
    // Emptied before any event, so the first handler sees an empty set. Remove then mainly raises
    // the event, and erases a member if a handler has added it back.
    colliders.clear();
    for (const Ref<Collider>& member : members) {
        if (Collider* collider = member.Get()) {
            Remove(*collider);
        }
    }
    ReturnScratch(std::move(members));
}

std::vector<Ref<Collider>> ColliderSet::TakeScratch() {
    // Leaves an empty list behind, so a nested pass cannot overwrite the members an outer pass is
    // still walking.
    return std::exchange(runtime_->scratch, {});
}

void ColliderSet::ReturnScratch(std::vector<Ref<Collider>> scratch) {
    scratch.clear();
    // The larger buffer survives: if a nested pass returns room for 4 and the outer one then
    // returns room for 16, the 16 replaces the 4.
    if (scratch.capacity() > runtime_->scratch.capacity()) {
        runtime_->scratch = std::move(scratch);
    }
}

}  // namespace corvane
