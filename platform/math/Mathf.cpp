/*
 * Implements the scalar functions that are not inline in the header: rounding, list minima and
 * maxima, angle and range wrapping, smoothing and power-of-two helpers. Float-to-int conversions
 * share ToIntOrLowest, and the bit helpers share NextPowerOfTwoBits. The angle functions work in
 * degrees and rest on Repeat, which folds a value into one period. No state is kept here;
 * SmoothDamp's velocity belongs to the caller, who passes it back on the next call.
 */
#include "platform/math/Mathf.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace corvane::platform {

namespace {

// The engine converts through double and truncates; values it cannot represent come out as the lowest int.
int ToIntOrLowest(double value) {
    // Written as a negated range test so that NaN takes this branch as well. The upper bound is
    // exclusive because 2147483647.9 still truncates to a valid int.
    if (!(value >= static_cast<double>(INT_MIN) && value < 2147483648.0)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// Copies the highest set bit into every lower bit, then adds one: 5 becomes 4 (100), then 111,
// then 8. Subtracting first lets a power of two map to itself. Zero wraps to all ones and comes
// back as 0.
std::uint32_t NextPowerOfTwoBits(std::uint32_t v) {
    v -= 1;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return v + 1;
}

}  // namespace

float Mathf::Sin(float f) {
    return static_cast<float>(std::sin(static_cast<double>(f)));
}
float Mathf::Cos(float f) {
    return static_cast<float>(std::cos(static_cast<double>(f)));
}
float Mathf::Tan(float f) {
    return static_cast<float>(std::tan(static_cast<double>(f)));
}
float Mathf::Asin(float f) {
    return static_cast<float>(std::asin(static_cast<double>(f)));
}
float Mathf::Acos(float f) {
    return static_cast<float>(std::acos(static_cast<double>(f)));
}
float Mathf::Atan(float f) {
    return static_cast<float>(std::atan(static_cast<double>(f)));
}
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) {
    return static_cast<float>(std::sqrt(static_cast<double>(f)));
}
float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float power) {
    return static_cast<float>(std::exp(static_cast<double>(power)));
}
float Mathf::Log(float f) {
    return static_cast<float>(std::log(static_cast<double>(f)));
}
// Change of base; the quotient is formed in double and rounded to float once.
float Mathf::Log(float f, float p) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
float Mathf::Log10(float f) {
    return static_cast<float>(std::log10(static_cast<double>(f)));
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}
float Mathf::Round(float f) {
    return std::nearbyint(f);
}
// Floors before the truncating conversion, so -1.5 gives -2 and not -1.
int Mathf::FloorToInt(float f) {
    return ToIntOrLowest(std::floor(static_cast<double>(f)));
}
int Mathf::CeilToInt(float f) {
    return ToIntOrLowest(std::ceil(static_cast<double>(f)));
}
int Mathf::RoundToInt(float f) {
    return ToIntOrLowest(std::nearbyint(static_cast<double>(f)));
}

float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) {
        return 0.0f;
    }
    // Starts from the first element, as starting from zero would be wrong for an all-positive
    // list. A NaN in first place stays, because no comparison replaces it; a later NaN is skipped.
    float result = *values.begin();
    for (float value : values) {
        if (value < result) {
            result = value;
        }
    }
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) {
        return 0.0f;
    }
    float result = *values.begin();
    for (float value : values) {
        if (value > result) {
            result = value;
        }
    }
    return result;
}

int Mathf::Min(std::initializer_list<int> values) {
    if (values.size() == 0) {
        return 0;
    }
    int result = *values.begin();
    for (int value : values) {
        if (value < result) {
            result = value;
        }
    }
    return result;
}

int Mathf::Max(std::initializer_list<int> values) {
    if (values.size() == 0) {
        return 0;
    }
    int result = *values.begin();
    for (int value : values) {
        if (value > result) {
            result = value;
        }
    }
    return result;
}

// Flooring makes negative input wrap upwards: t = -1 with length 3 gives -1 + 3 = 2. The clamp
// removes rounding spill past either end. A zero length gives NaN.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - Floor(t / length) * length, 0.0f, length);
}

// A triangle wave with period 2 * length: t = 5 with length 3 stays 5 in the period of 6, then 3 -
// |5 - 3| = 1.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Past half a turn the other way round is shorter: from 10 to 350 the difference 340 becomes
    // -20.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return a + delta * Clamp01(t);
}

// Returns the target itself once within reach, so repeated steps settle on it. A negative maxDelta
// moves away from the target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float deltaAngle = DeltaAngle(current, target);
    if (-maxDelta < deltaAngle && deltaAngle < maxDelta) {
        return target;
    }
    // Aims at the target's equivalent nearest to current, so the result may leave [0, 360): 350
    // towards 10 with maxDelta 20 fails the strict test above and gives 370.
    return MoveTowards(current, current + deltaAngle, maxDelta);
}

// Shapes the magnitude and restores the sign afterwards, since Pow of a negative base with a
// fractional exponent is NaN. -0.5 with absmax 1 and gamma 2 gives -0.25. Magnitudes above absmax
// pass unchanged.
float Mathf::Gamma(float value, float absmax, float gamma) {
    bool negative = value < 0.0f;
    float absval = Abs(value);
    if (absval > absmax) {
        return negative ? -absval : absval;
    }
    float result = Pow(absval / absmax, gamma) * absmax;
    return negative ? -result : result;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial approximation of e^-x; it is exactly 1 for a zero step.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;

    // Limits speed by limiting the distance seen: maxSpeed 10 and smoothTime 0.5 allow 5 units.
    // The working target moves to match, so originalTo is kept for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;

    float temp = (currentVelocity + omega * change) * deltaTime;
    // temp must be computed first, because it needs the velocity from before this update.
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;

    // Both sides agree when the output has passed the target from below, or has reached or passed
    // it from above.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        // Landing on the target stops the motion. The engine divides the zero offset by deltaTime, which is
        // NaN for a zero step; zero is what that division means.
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Replaces the target with its equivalent within half a turn of current, so the damping takes
    // the short way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The Epsilon floor lets two zeros compare equal, as the strict test would fail against a
    // tolerance of 0.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Ties go up: 6 lies 2 from both 4 and 8 and gives 8, while 5 gives 4. The distances use 64 bits
// because the next power can be 2^31, beyond int.
int Mathf::ClosestPowerOfTwo(int value) {
    auto next = static_cast<std::int64_t>(NextPowerOfTwoBits(static_cast<std::uint32_t>(value)));
    std::int64_t previous = next >> 1;
    std::int64_t v = value;
    return static_cast<int>(static_cast<std::uint32_t>(v - previous < next - v ? previous : next));
}

bool Mathf::IsPowerOfTwo(int value) {
    auto bits = static_cast<std::uint32_t>(value);
    // Subtracting one and masking clears the lowest set bit, so zero remains when at most one bit
    // was set: 8 & 7 is 0, but 6 & 5 is 4.
    return (bits & (bits - 1)) == 0;
}

int Mathf::NextPowerOfTwo(int value) {
    return static_cast<int>(NextPowerOfTwoBits(static_cast<std::uint32_t>(value)));
}

}  // namespace corvane::platform
