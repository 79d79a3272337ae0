#pragma once

namespace corvane::platform {

// The engine's clocks for the running frame. Inside a fixed step, deltaTime is the fixed step and time the
// fixed time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    static float realtimeSinceStartup();
    static bool inFixedTimeStep();
};

}  // namespace corvane::platform
