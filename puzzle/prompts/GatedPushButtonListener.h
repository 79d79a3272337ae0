#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "puzzle/prompts/PromptCondition.h"
#include "puzzle/signals/GatedPushButton.h"

namespace corvane {

// Met by an accepted press of a gated push button.
class GatedPushButtonListener : public PromptCondition {
public:
    platform::Ref<GatedPushButton> Button;

    bool IsDone() const override { return runtime_->done; }
    void Begin() override;
    void End() override;

    void MarkDone() { runtime_->done = true; }
    // Disables the button, so it ignores presses until something enables it again.
    void DisableButton();

private:
    struct Runtime {
        bool done = false;
        platform::Subscription subscription;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
