/*
 * Turns the configured action reference into the action's name and passes it, with the binding
 * index, to InputService to rebind or reset.
 */
#include "foundation/input/RebindControl.h"

#include "foundation/input/InputService.h"
#include "platform/core/Errors.h"

namespace corvane {

const std::string& RebindControl::ActionName() const {
    const auto& action = Action->action();
    if (!action) {
        throw platform::NullReferenceError("The rebind control's action reference names no action");
    }
    return action->name();
}

void RebindControl::StartRebinding() {
    // Passed by name, so the service rebinds the action found in its own asset.
    InputService::StartRebinding(ActionName(), BindingIndex, ExcludeMouse);
}

void RebindControl::ResetBinding() {
    InputService::ResetBinding(ActionName(), BindingIndex);
}

}  // namespace corvane
