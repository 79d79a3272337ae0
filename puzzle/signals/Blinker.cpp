/*
 * Update counts down and flips the state at zero, starting from what Restart set.
 */
#include "puzzle/signals/Blinker.h"

#include "platform/core/Time.h"

namespace corvane {

void Blinker::Restart() {
    runtime_->timeLeft = period;
    SetState(startState);
}

void Blinker::Receive(bool value) {
    runtime_->signalled = value;
}

void Blinker::Update() {
    // With both off the countdown freezes, and it later resumes mid-period.
    if (!running && !runtime_->signalled) {
        return;
    }
    runtime_->timeLeft -= platform::Time::deltaTime();
    if (runtime_->timeLeft <= 0.0f) {
        runtime_->timeLeft = period;
        SetState(!State());
    }
}

}  // namespace corvane
