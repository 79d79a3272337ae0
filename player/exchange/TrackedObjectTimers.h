#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchange/IRule.h"
#include "player/exchange/TrackedAddContext.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchange/TrackedRemoveContext.h"

namespace corvane {

// Gives every object a cooldown after it joined or left the set; while it has one, no attempt can add or
// remove it. Cooldowns count down in scaled time while the component is enabled.
class TrackedObjectTimers : public platform::Behaviour,
                            public IRule<TrackedAddContext>,
                            public IRule<TrackedRemoveContext> {
public:
    struct CooldownEntry {
        ExchangeableRef object;
        float seconds = 0.0f;
    };

    TrackedObjectTimers() = default;

    // Configuration. The set is required.
    platform::Ref<TrackedObjectSet> trackedSet;
    float removeCooldown = 0.0f;
    float addCooldown = 0.0f;

    bool Accept(const TrackedAddContext& context) override { return !HasCooldown(context.object); }
    bool Accept(const TrackedRemoveContext& context) override { return !HasCooldown(context.object); }

    const std::vector<CooldownEntry>& cooldowns() const { return runtime_->cooldowns; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool HasCooldown(const ExchangeableRef& object) const;
    void OnAdded(TrackedObjectSet::MemberView objects);
    void OnRemoved(TrackedObjectSet::MemberView objects);

    platform::SubscriptionList subscriptions_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::vector<CooldownEntry> cooldowns{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
