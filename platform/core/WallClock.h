#pragma once

#include <cstdint>
#include <functional>

namespace corvane::platform {

// The local wall clock in 100 ns ticks since 0001-01-01, as the engine language's date-time. Only wall-clock
// waits read it; tests replace the source to control it.
class WallClock {
public:
    static std::int64_t NowTicks();
    static void SetSource(std::function<std::int64_t()> source);
    static void UseSystemClock();
};

}  // namespace corvane::platform
