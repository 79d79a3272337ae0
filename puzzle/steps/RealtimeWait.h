#pragma once

#include <optional>

#include "platform/core/Coroutine.h"

namespace corvane {

// Waits until `Seconds` of real time have passed since `Start`, also while the game is paused. Both moments are
// read on the monotonic clock, so adjusting the system clock changes nothing; a start that was never set lies
// far in the past.
class RealtimeWait : public platform::CustomYieldInstruction {
public:
    // A moment on the monotonic clock; empty when never set.
    using Moment = std::optional<double>;

    static Moment Now();

    RealtimeWait(Moment start, double seconds) : Start(start), Seconds(seconds) {}

    bool keepWaiting() override;

    Moment Start;
    double Seconds = 0.0;
};

}  // namespace corvane
