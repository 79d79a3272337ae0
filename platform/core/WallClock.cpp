/*
 * Reads the time through a replaceable source, which defaults to the system clock. The source sits
 * in a StaticHolder, so StaticState's reset drops a replacement and the next use starts from the
 * default again.
 */
#include "platform/core/WallClock.h"

#include <chrono>

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {
// Ticks between 0001-01-01 and the Unix epoch.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

std::int64_t SystemTicks() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 ns: 1,500 ns past the epoch adds 15.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

struct ClockState {
    std::function<std::int64_t()> source = SystemTicks;
};

ClockState& State() {
    static StaticHolder<ClockState> holder;
    return holder.Get();
}
}  // namespace

std::int64_t WallClock::NowTicks() {
    return State().source();
}

void WallClock::SetSource(std::function<std::int64_t()> source) {
    State().source = std::move(source);
}

void WallClock::UseSystemClock() {
    State().source = SystemTicks;
}

}  // namespace corvane::platform
