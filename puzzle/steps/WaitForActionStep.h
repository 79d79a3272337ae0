#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/checkpoints/Checkpoint.h"
#include "puzzle/steps/ActionSource.h"

namespace corvane {

// Waits for the next raise of its source's action after it starts.
class WaitForActionStep : public Checkpoint {
public:
    platform::Ref<ActionSource> Source;

    bool Done() const { return runtime_->done; }
    void MarkDone() { runtime_->done = true; }

    platform::Coroutine Execute() override;

private:
    struct Runtime {
        bool done = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
