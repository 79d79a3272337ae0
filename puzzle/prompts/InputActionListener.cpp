/*
 * Enables the referenced input action and marks the condition done once it is performed or found
 * already in progress.
 */
#include "puzzle/prompts/InputActionListener.h"

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

Subscription InputActionListener::Listen() {
    runtime_->action = Action->action();
    if (!runtime_->action) {
        throw NullReferenceError("InputActionListener '" + name() + "' has a reference without an action");
    }
    // A disabled action does not raise performed.
    runtime_->action->Enable();
    Subscription performed = runtime_->action->performed.Subscribe(this, &InputActionListener::OnPerformed);
    if (runtime_->action->IsInProgress()) {
        MarkDone();
    }
    return performed;
}

void InputActionListener::OnPerformed(const InputAction::CallbackContext& /*context*/) {
    // The log appears for the first performance only, though later ones still arrive until End.
    if (!IsDone()) {
        Debug::Log(kPerformedText, this);
    }
    MarkDone();
}

}  // namespace corvane
