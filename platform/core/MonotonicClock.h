#pragma once

#include <functional>

namespace corvane::platform {

// Seconds on a clock that only moves forward and ignores changes of the date, the time zone and the time
// scale: for real-time waits that must not jump when the system clock is adjusted. Tests replace the source.
class MonotonicClock {
public:
    static double NowSeconds();
    static void SetSource(std::function<double()> source);
    static void UseSystemClock();
};

}  // namespace corvane::platform
