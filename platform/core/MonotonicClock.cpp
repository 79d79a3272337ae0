/*
 * Reads time through a replaceable function kept in one shared state, which starts out as the
 * steady clock.
 */
#include "platform/core/MonotonicClock.h"

#include <chrono>

#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {
// Counts from the steady clock's own arbitrary epoch, so only differences between two readings
// from the same source mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct ClockState {
    std::function<double()> source = SteadySeconds;
};

ClockState& State() {
    static StaticHolder<ClockState> holder;
    return holder.Get();
}
}  // namespace

double MonotonicClock::NowSeconds() {
    return State().source();
}

void MonotonicClock::SetSource(std::function<double()> source) {
    State().source = std::move(source);
}

void MonotonicClock::UseSystemClock() {
    State().source = SteadySeconds;
}

}  // namespace corvane::platform
