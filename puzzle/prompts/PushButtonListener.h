#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "puzzle/prompts/PromptCondition.h"
#include "puzzle/signals/PushButton.h"

namespace corvane {

// Met by a press of the push button.
class PushButtonListener : public PromptCondition {
public:
    platform::Ref<PushButton> Button;

    bool IsDone() const override { return runtime_->done; }
    void Begin() override;
    void End() override;

    void MarkDone(PushButton& button);
    // The same as End, for events wired in the scene.
    void StopListening() { End(); }

private:
    struct Runtime {
        bool done = false;
        platform::Subscription subscription;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
