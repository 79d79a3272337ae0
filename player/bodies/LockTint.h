#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "player/bodies/LockableBody.h"
#include "player/hover/HoverHighlight.h"

namespace corvane {

// Fades the prop's highlight in while its body is held and back out when it is let go. The body is the first
// one found on this object or its active parents; without one the tint keeps its authored colour.
class LockTint : public HoverHighlight {
public:
    LockTint() = default;
    // A copy finds its own body when it wakes.
    LockTint(const LockTint& other) : HoverHighlight(other) {}

    const platform::Ref<LockableBody>& tintBody() const { return tintBody_; }

    void OnLocked(LockableBody& body);
    void OnUnlocked(LockableBody& body);

    void Awake() override;

private:
    platform::Ref<LockableBody> tintBody_;
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
