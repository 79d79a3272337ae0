#include "puzzle/prompts/InputActionListener.h"

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

void InputActionListener::Begin() {
    runtime_->action = Action->action();
    if (!runtime_->action) {
        throw NullReferenceError("InputActionListener '" + name() + "' has a reference without an action");
    }
    runtime_->action->Enable();
    runtime_->subscription = runtime_->action->performed.Subscribe(this, &InputActionListener::OnPerformed);
    if (runtime_->action->IsInProgress()) {
        runtime_->done = true;
    }
}

void InputActionListener::End() {
    runtime_->subscription.Reset();
}

void InputActionListener::OnPerformed(const InputAction::CallbackContext& /*context*/) {
    if (!runtime_->done) {
        Debug::Log(kPerformedText, this);
    }
    runtime_->done = true;
}

}  // namespace corvane
