#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionReference.h"
#include "puzzle/prompts/PromptCondition.h"

namespace corvane {

// Met when the input action is performed, or at once when it is in progress as listening begins. End leaves
// the action enabled.
class InputActionListener : public PromptCondition {
public:
    platform::Ref<platform::InputActionReference> Action;
    static constexpr const char* kPerformedText = "Prompt action performed.";

    bool IsDone() const override { return runtime_->done; }
    void Begin() override;
    void End() override;

    void OnPerformed(const platform::InputAction::CallbackContext& context);

private:
    struct Runtime {
        bool done = false;
        platform::Subscription subscription;
        std::shared_ptr<platform::InputAction> action;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
