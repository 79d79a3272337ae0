/*
 * Measures elapsed time as the difference between two clock readings.
 */
#include "puzzle/steps/RealtimeWait.h"

#include "platform/core/MonotonicClock.h"

namespace corvane {

RealtimeWait::Moment RealtimeWait::Now() {
    return platform::MonotonicClock::NowSeconds();
}

bool RealtimeWait::keepWaiting() {
    // An unset start ends the wait at once; with Seconds at 3, 2.9 elapsed still waits and 3.0
    // ends.
    return Start.has_value() && Seconds > platform::MonotonicClock::NowSeconds() - *Start;
}

}  // namespace corvane
