/*
 * Activate turns the state on and fills timeLeft; Update drains it and turns the state off.
 */
#include "puzzle/signals/TimedSwitch.h"

#include "platform/core/Time.h"

namespace corvane {

void TimedSwitch::Activate() {
    SetState(true);
    // Set after the state change, so StateChanged handlers still read the old timeLeft.
    timeLeft = duration;
}

void TimedSwitch::Update() {
    if (!State()) {
        return;
    }
    timeLeft -= platform::Time::deltaTime();
    if (timeLeft <= 0.0f) {
        SetState(false);
    }
}

}  // namespace corvane
