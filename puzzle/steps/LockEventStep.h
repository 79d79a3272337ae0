#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/bodies/LockableBody.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Waits until the body is locked; a body already locked ends it in its first frame. Its handler stays on the
// body as long as the step lives.
class LockEventStep : public Checkpoint {
public:
    platform::Ref<LockableBody> Body;

    bool Done() const { return runtime_->done; }
    void MarkDone(LockableBody& body);

    platform::Coroutine Execute() override;

private:
    struct Runtime {
        bool done = false;
        platform::SubscriptionList locks;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
