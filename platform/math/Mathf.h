#pragma once

#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace corvane::platform {

// The engine's scalar math. Results are 32-bit floats computed the way the engine computes them: transcendental
// functions go through double and round once, lerps clamp their parameter, and integer conversions round to even.
struct Mathf final {
    // The engine's own names, which game code spells as written.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr float PI = 3.14159274f;
    static constexpr float Deg2Rad = 0.0174532924f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest normal float: the engine's value where denormals are flushed.
    static constexpr float Epsilon = 1.17549435E-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float MaxValue = std::numeric_limits<float>::max();
    static constexpr float MinValue = std::numeric_limits<float>::lowest();
    // NOLINTEND(readability-identifier-naming)

    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float p);
    static float Log10(float f);
    static float Floor(float f);
    static float Ceil(float f);
    // Rounds half to even, as the engine does.
    static float Round(float f);
    // Out-of-range and NaN inputs give the lowest int, as the engine's conversion does on desktop.
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static int RoundToInt(float f);

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    // The lowest int has no positive counterpart: the engine throws an overflow error for it, and so do we.
    static constexpr int Abs(int value) {
        if (value == std::numeric_limits<int>::min()) {
            throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
        }
        return value < 0 ? -value : value;
    }
    // Zero counts as positive; NaN as negative.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives zero.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) {
            return min;
        }
        if (value > max) {
            return max;
        }
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Zero when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static float Gamma(float value, float absmax, float gamma);
    // Critically damped spring approximation; never overshoots the target. A zero deltaTime leaves current and
    // returns it.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);

    // |b - a| below a millionth of the larger magnitude (or eight times Epsilon near zero).
    static bool Approximately(float a, float b);

    // Integer helpers work on the value's 32-bit unsigned pattern, as the engine does: 0 counts as a power of two.
    static int ClosestPowerOfTwo(int value);
    static bool IsPowerOfTwo(int value);
    static int NextPowerOfTwo(int value);
};

}  // namespace corvane::platform
