#include "foundation/input/InputActionEnabler.h"

#include "platform/core/Errors.h"

namespace corvane {

using platform::InputAction;

namespace {
// Name, type, expected control type and bindings (overrides included); the input kit does not expose an
// action's own processors, so a copy has none.
std::shared_ptr<InputAction> CopyOf(const std::shared_ptr<InputAction>& action) {
    if (!action) {
        return nullptr;
    }
    auto copy = std::make_shared<InputAction>(action->name(), action->type(), std::string(), std::string(),
                                              action->expectedControlType());
    for (const auto& binding : action->bindings()) {
        copy->AddBinding(binding);
    }
    return copy;
}

InputAction& Checked(const std::shared_ptr<InputAction>& action) {
    if (!action) {
        throw platform::NullReferenceError("The input action enabler has an empty action");
    }
    return *action;
}
}  // namespace

InputActionEnabler::InputActionEnabler(const InputActionEnabler& other)
    : platform::Behaviour(other), firstAction(CopyOf(other.firstAction)), secondAction(CopyOf(other.secondAction)) {}

void InputActionEnabler::OnEnable() {
    Checked(firstAction).Enable();
    Checked(secondAction).Enable();
}

void InputActionEnabler::OnDisable() {
    Checked(firstAction).Disable();
    Checked(secondAction).Disable();
}

}  // namespace corvane
