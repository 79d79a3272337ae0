#include "frontend/feedback/MenuAnimatorFeedback.h"

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

void MenuAnimatorFeedback::OnMenuActivated() {
    Set(FirstValue);
}

void MenuAnimatorFeedback::OnMenuDeactivated() {
    Set(SecondValue);
}

void MenuAnimatorFeedback::OnMenuClosed() {
    Set(ThirdValue);
}

void MenuAnimatorFeedback::OnMenuStartState(std::int32_t startState) {
    if (startState == 0) {
        Set(ThirdValue);
    } else if (startState == 1) {
        Set(FirstValue);
    }
}

void MenuAnimatorFeedback::Set(bool value) {
    // Looked up again once the cached animator is gone, so a rebuilt child animator is picked up.
    if (!animator_) {
        animator_ = GetComponentInChildren<Animator>(false);
    }
    if (!animator_) {
        throw NullReferenceError("Menu animator feedback '" + name() + "' has no animator.");
    }
    animator_->SetBool(ParameterName, value);
}

}  // namespace corvane
