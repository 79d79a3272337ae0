#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/bodies/LockableBody.h"
#include "player/hover/HoverHighlight.h"

namespace corvane {

// Fades the prop's highlight in while its body is held and back out when it is let go. The body is the first
// one found on this object or its active parents; without one the tint keeps its authored colour.
class LockTint : public HoverHighlight {
public:
    LockTint() = default;

    const platform::Ref<LockableBody>& tintBody() const { return runtime_->tintBody; }

    void OnLocked(LockableBody& body);
    void OnUnlocked(LockableBody& body);

    void Awake() override;

private:
    platform::SubscriptionList subscriptions_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<LockableBody> tintBody{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
