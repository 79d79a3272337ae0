/*
 * Passes a received value to SetState either directly or through a coroutine that waits first,
 * depending on mode and edge. The countdown in timeLeft is only for reading; the coroutine's own
 * wait decides when the value applies.
 */
#include "puzzle/signals/SignalDelay.h"

#include <algorithm>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Time.h"

namespace corvane {

void SignalDelay::Receive(bool value) {
    switch (mode) {
        case SignalDelayMode::BothEdges:
            StartDelayedEdge(value);
            break;
        case SignalDelayMode::RisingEdge:
            if (value) {
                // A false applied meanwhile leaves this one pending: with delay 2, true at 0 s and
                // false at 1 s still turn the state on at about 2 s.
                StartDelayedEdge(true);
            } else {
                SetState(false);
            }
            break;
        case SignalDelayMode::FallingEdge:
            if (value) {
                SetState(true);
            } else {
                StartDelayedEdge(false);
            }
            break;
        default:
            throw platform::ArgumentOutOfRangeError(std::string());
    }
}

platform::Coroutine SignalDelay::DelayedEdge(bool value) {
    runtime_->timeLeft = delay;
    co_await platform::WaitForSeconds(delay);
    SetState(value);
}

void SignalDelay::Update() {
    runtime_->timeLeft = std::max(0.0f, runtime_->timeLeft - platform::Time::deltaTime());
}

void SignalDelay::StartDelayedEdge(bool value) {
    StartCoroutine(DelayedEdge(value));
}

}  // namespace corvane
