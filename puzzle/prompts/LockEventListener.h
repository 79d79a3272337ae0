#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/bodies/LockableBody.h"
#include "puzzle/prompts/PromptCondition.h"

namespace corvane {

// Met when the body is locked.
class LockEventListener : public PromptCondition {
public:
    platform::Ref<LockableBody> Body;

    bool IsDone() const override { return runtime_->done; }
    void Begin() override;
    void End() override;

    void MarkDone(LockableBody& body);

private:
    struct Runtime {
        bool done = false;
        platform::Subscription subscription;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
