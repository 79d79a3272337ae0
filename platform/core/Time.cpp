/*
 * Answers clock queries from the current Engine's TimeState and writes its settings, keeping no
 * state here. Each call looks the engine up again, so a current engine must exist. Some readings
 * switch to fixed-step values while inFixedStep is set, so the same game code can run in both
 * kinds of update.
 */
#include "platform/core/Time.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

namespace {
TimeState& State() {
    return Engine::Current().Time();
}
}  // namespace

float Time::deltaTime() {
    return State().deltaTime;
}
float Time::unscaledDeltaTime() {
    return State().inFixedStep ? State().fixedDeltaTime : State().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(timeAsDouble());
}
double Time::timeAsDouble() {
    return State().inFixedStep ? State().fixedTime : State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::fixedUnscaledDeltaTime() {
    const auto& s = State();
    // Turns the step back into unscaled seconds: 0.02 at scale 0.5 gives 0.04. At scale 0 the
    // plain step is returned rather than dividing by zero.
    return s.timeScale > 0.0f ? s.fixedDeltaTime / s.timeScale : s.fixedDeltaTime;
}
float Time::timeScale() {
    return State().timeScale;
}
float Time::maximumDeltaTime() {
    return State().maximumDeltaTime;
}
int Time::frameCount() {
    return static_cast<int>(State().frameCount);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
bool Time::inFixedTimeStep() {
    return State().inFixedStep;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Negated so that NaN is refused along with zero and negatives.
    if (!(seconds > 0.0f)) {
        throw ArgumentOutOfRangeError("fixedDeltaTime", "The fixed step must be positive.");
    }
    State().fixedDeltaTime = seconds;
}

// A refused scale, NaN included, is logged and the old one stays; 0 and 100 are accepted.
void Time::SetTimeScale(float scale) {
    // The frame's delta keeps the scale it began with; the new scale counts from the next frame.
    if (!(scale >= 0.0f) || scale > 100.0f) {
        Debug::LogError("Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    State().timeScale = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
    State().maximumDeltaTime = seconds;
}

}  // namespace corvane::platform
