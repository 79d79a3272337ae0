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
    if (std::none_of(colliders_.begin(), colliders_.end(), SameObject(other))) {
        colliders_.emplace_back(&other);
    }
    Added.Raise(other);
}

void ColliderSet::Remove(Collider& other) {
    const auto found = std::find_if(colliders_.begin(), colliders_.end(), SameObject(other));
    if (found != colliders_.end()) {
        colliders_.erase(found);
    }
    Removed.Raise(Ref<Collider>(other));
}

void ColliderSet::Prune() {
    auto leaving = TakeScratch();
    for (const Ref<Collider>& member : colliders_) {
        const Collider* collider = member.Get();
        if (collider == nullptr || !(collider->enabled() && collider->gameObject()->activeInHierarchy())) {
            leaving.push_back(member);
        }
    }
    for (const Ref<Collider>& member : leaving) {
        if (Collider* collider = member.Get()) {
            Remove(*collider);
            continue;
        }
        // Destroyed, before this pass or by an earlier handler of it: reported once, then forgotten. A handler
        // may already have taken it out (Clear); then it is not reported again.
        const auto found = std::find_if(colliders_.begin(), colliders_.end(),
                                        [&member](const Ref<Collider>& held) { return held.Slot() == member.Slot(); });
        if (found != colliders_.end()) {
            colliders_.erase(found);
            Removed.Raise(member);
        }
    }
    ReturnScratch(std::move(leaving));
}

void ColliderSet::Clear() {
    auto members = TakeScratch();
    members.assign(colliders_.begin(), colliders_.end());
    colliders_.clear();
    for (const Ref<Collider>& member : members) {
        if (Collider* collider = member.Get()) {
            Remove(*collider);
        }
    }
    ReturnScratch(std::move(members));
}

std::vector<Ref<Collider>> ColliderSet::TakeScratch() {
    return std::exchange(scratch_, {});
}

void ColliderSet::ReturnScratch(std::vector<Ref<Collider>> scratch) {
    scratch.clear();
    if (scratch.capacity() > scratch_.capacity()) {
        scratch_ = std::move(scratch);
    }
}

}  // namespace corvane
