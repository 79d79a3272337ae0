/*
 * Turns the set's Added and Removed events into cooldown entries that Update counts down and
 * drops. Both Accept rules refuse an object for as long as HasCooldown finds an entry for it. The
 * subscriptions last from enable to disable, so changes to the set made in between disable and
 * enable start no cooldown.
 */
#include "player/exchange/TrackedObjectTimers.h"

#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

void TrackedObjectTimers::OnEnable() {
    subscriptions_ += trackedSet->Added.Subscribe(this, &TrackedObjectTimers::OnAdded);
    subscriptions_ += trackedSet->Removed.Subscribe(this, &TrackedObjectTimers::OnRemoved);
}

void TrackedObjectTimers::OnDisable() {
    subscriptions_.Clear();
}

void TrackedObjectTimers::Update() {
    const float deltaTime = Time::deltaTime();
    for (std::size_t i = runtime_->cooldowns.size(); i-- > 0;) {
        CooldownEntry& entry = runtime_->cooldowns[i];
        entry.seconds -= deltaTime;
        // With 0.5 s left and frames of 0.2 s, the entry reads 0.3, then 0.1, and goes in the
        // third update. An entry whose object is null goes at once, whatever time it has left.
        if (entry.object.IsNull() || entry.seconds <= 0.0f) {
            runtime_->cooldowns.erase(runtime_->cooldowns.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// An object can have several entries, since direct removal skips the rules; it stays blocked until
// the last one has run out.
bool TrackedObjectTimers::HasCooldown(const ExchangeableRef& object) const {
    for (const CooldownEntry& entry : runtime_->cooldowns) {
        if (entry.object == object) {
            return true;
        }
    }
    return false;
}

void TrackedObjectTimers::OnAdded(TrackedObjectSet::MemberView objects) {
    for (const ExchangeableRef& object : objects) {
        runtime_->cooldowns.push_back({object, addCooldown});
    }
}

void TrackedObjectTimers::OnRemoved(TrackedObjectSet::MemberView objects) {
    for (const ExchangeableRef& object : objects) {
        runtime_->cooldowns.push_back({object, removeCooldown});
    }
}

}  // namespace corvane
