#pragma once

#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionReference.h"
#include "puzzle/prompts/EventCondition.h"

namespace corvane {

// Met when the input action is performed, or at once when it is in progress as listening begins. End leaves
// the action enabled.
class InputActionListener : public EventCondition {
public:
    platform::Ref<platform::InputActionReference> Action;
    static constexpr const char* kPerformedText = "Prompt action performed.";

    void OnPerformed(const platform::InputAction::CallbackContext& context);

protected:
    platform::Subscription Listen() override;

private:
    struct Runtime {
        std::shared_ptr<platform::InputAction> action;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
