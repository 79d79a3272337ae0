#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/checkpoints/Checkpoint.h"
#include "puzzle/triggers/TagTrigger.h"

namespace corvane {

// Waits for a tagged entry into its trigger after its action started, or, when listening early, for one at
// any moment of the level since the step woke.
class WaitForTagTriggerStep : public Checkpoint {
public:
    platform::Ref<TagTrigger> Trigger;
    bool ListenEarly = false;

    bool WasTriggered() const { return runtime_->wasTriggered; }
    void MarkTriggered() { runtime_->wasTriggered = true; }

    void Awake() override;
    platform::Coroutine Execute() override;

private:
    struct Runtime {
        bool wasTriggered = false;
        platform::Subscription early;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
