/*
 * Checks the scalar helpers for comparison, rounding, interpolation, angles, smoothing and powers
 * of two. Many tests run a table of inputs through one or more functions and print the failing
 * input. The SmoothDamp functions differ from the rest in updating a velocity that the caller
 * keeps and passes back on the next step. Edge inputs such as halves, NaN, infinities, the lowest
 * int and empty lists have fixed results here that callers can rely on.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace corvane::platform {
namespace {

TEST(MathfTest, ConstantsAreTheEngineFloats) {
    EXPECT_EQ(Mathf::PI, 3.1415927f);
    EXPECT_EQ(Mathf::Deg2Rad, 0.017453292f);
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    // This is the smallest normal float, not the spacing of floats around 1, so it is far too
    // small to serve as a general comparison tolerance.
    EXPECT_EQ(Mathf::Epsilon, 1.17549435E-38f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0.0f);
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The tolerance is the larger of a millionth of the bigger magnitude and 8 * Epsilon. At 1000
    // it is 0.001, so a gap of 0.0005 passes and 0.002 fails. Near zero it is about 9.4e-38, which
    // separates 9e-38 from 1e-37.
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true},                          // within a millionth of 1
        {1.0f, 1.0f + 2e-6f, false},                         // beyond it
        {1000.0f, 1000.0005f, true},                         // tolerance grows with the values
        {1000.0f, 1000.002f, false}, {0.0f, 1e-37f, false},  // near zero only 8 * Epsilon counts
        {0.0f, 9e-38f, true},        {-1.0f, -1.0000005f, true},
        {0.0f, -0.0f, true},         {Mathf::Infinity, Mathf::Infinity, false},  // inf - inf is NaN
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, RoundingToIntRoundsHalfToEven) {
    struct Case {
        float value;
        int rounded;
        int floor;
        int ceil;
    };
    // A half goes to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2. Negative
    // rows show that floor moves away from zero and ceil towards it: -2.5 gives -3 and -2.
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},  {-0.5f, 0, -1, 0},   {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2}, {2.4999f, 2, 2, 3}, {2.51f, 3, 2, 3}, {-3.0f, -3, -3, -3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        // Float equality treats -0 and 0 as the same, so the sign of a rounded -0.5 is not
        // checked.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
    }
}

TEST(MathfTest, IntConversionOutOfRangeGivesLowestInt) {
    // Values too large for int do not saturate at the top: 3e9 gives the lowest int, as do NaN and
    // infinity. A bare C++ cast of such values is undefined, so the conversion needs its own range
    // handling. The last line shows that a genuine -2147483648 yields the same result, so callers
    // cannot tell the two apart.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(std::nanf("")), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
}

TEST(MathfTest, AbsOfTheLowestIntThrows) {
    EXPECT_EQ(Mathf::Abs(-5), 5);
    EXPECT_EQ(Mathf::Abs(-0.0f), 0.0f);
    // The lowest int has no positive counterpart in int, so negating it would overflow.
    EXPECT_THROW(Mathf::Abs(INT_MIN), std::overflow_error);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to zero and so counts as positive, while even a tiny negative value
    // gives -1. Sign does not return 0 for zero.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(MathfTest, LerpsClampTheirParameter) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // An empty range would divide 0 by 0; the result is 0 instead of NaN.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    struct Case {
        float current;
        float target;
        float delta;
    };
    // Differences are wrapped into -180..180, with a half turn reported as +180. From 10 to 350
    // the raw 340 becomes -20, and from 0 to -181 the result is 179.
    const Case cases[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},  {0.0f, 180.0f, 180.0f},
        {0.0f, 540.0f, 180.0f},  {-720.0f, 90.0f, 90.0f}, {0.0f, -181.0f, 179.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // The result is not wrapped back: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // A step larger than the remaining 20 degrees returns the target as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, RepeatPingPongAndMoveTowards) {
    EXPECT_NEAR(Mathf::Repeat(7.5f, 3.0f), 1.5f, 1e-6f);
    // Negative input wraps upwards, -0.5 + 3 = 2.5, where std::fmod would return -0.5.
    EXPECT_NEAR(Mathf::Repeat(-0.5f, 3.0f), 2.5f, 1e-6f);
    // The value runs up to 3 and back down over a period of 6: 4 folds to 6 - 4 = 2, and 7 is 1
    // into the next period.
    EXPECT_NEAR(Mathf::PingPong(4.0f, 3.0f), 2.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(7.0f, 3.0f), 1.0f, 1e-6f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, -2.0f, 0.25f), 0.75f);
    // Only 0.1 is left, less than the step of 0.25, so the result is the target itself and can be
    // compared exactly.
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 1.1f, 0.25f), 1.1f);
}

TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedSteps) {
    // Expected values iterated by hand (double precision) through the engine's approximation.
    struct Step {
        float position;
        float velocity;
    };
    // The first row can be rechecked by hand. With rate 2 and a 0.1 step, the decay is 1 / (1 +
    // 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 0.818947; velocity is 4 * 0.818947 = 3.27579 and
    // position is 10 - 12 * 0.818947 = 0.17263.
    const Step free[] = {
        {0.17263406f, 3.2757886f}, {0.61055765f, 5.3653956f}, {1.2120490f, 6.5909633f}, {1.9035240f, 7.1968676f}};
    float current = 0.0f;
    float velocity = 0.0f;
    for (const Step& step : free) {
        // Position and velocity both feed the next step, so the rows must be checked in order and
        // an early error carries into later ones.
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
        EXPECT_NEAR(current, step.position, 1e-5f);
        EXPECT_NEAR(velocity, step.velocity, 1e-5f);
    }

    // A maximum speed of 2 over a smooth time of 1 limits the gap from 10 to 2. The first step is
    // therefore a fifth of the unlimited one: 3.27579 / 5 = 0.65516.
    const Step limited[] = {{0.034526812f, 0.65515773f}, {0.12270758f, 1.0843894f}, {0.24604015f, 1.3656038f}};
    // Both values still hold the end of the first run and have to be reset.
    current = 0.0f;
    velocity = 0.0f;
    for (const Step& step : limited) {
        current = Mathf::SmoothDamp(current, 10.0f, velocity, 1.0f, 2.0f, 0.1f);
        EXPECT_NEAR(current, step.position, 1e-5f);
        EXPECT_NEAR(velocity, step.velocity, 1e-5f);
    }
}

TEST(MathfTest, SmoothDampStopsOnTheTargetInsteadOfOvershooting) {
    // With only 0.01 left to travel, this speed would carry the value past 10. The result must be
    // pinned to the target and the velocity cleared, or the next step would move away again.
    float velocity = 50.0f;
    EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, velocity, 0.1f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Resting on the target with a zero step: the engine's 0/0 velocity would be NaN.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampAngleTakesTheShortWay) {
    float velocity = 0.0f;
    float angle = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
    // The short way from 350 to 10 passes through 360, so the angle rises; a plain SmoothDamp
    // would head down towards 10 with negative velocity.
    EXPECT_GT(angle, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathfTest, PowersOfTwo) {
    struct Case {
        int value;
        int next;
        int closest;
        bool isPower;
    };
    // Zero counts as a power of two and maps to itself. For the closest power, 5 is nearer to 4
    // than to 8, while 3 and 6 lie midway and go up. 100 is 36 from 64 but 28 from 128, so it
    // gives 128.
    const Case cases[] = {
        {0, 0, 0, true},  {1, 1, 1, true},    {3, 4, 4, false},     {5, 8, 4, false},
        {6, 8, 8, false}, {64, 64, 64, true}, {65, 128, 64, false}, {100, 128, 128, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    }
}

TEST(MathfTest, MinMaxOverListsAndGamma) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, -1, 7}), 7);
    // The element type is spelled out because a bare {} does not say which overload is meant. An
    // empty list gives 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
    // The magnitude is raised to the power and the sign put back: 0.25 to the power 0.5 is 0.5.
    // Magnitudes above the maximum, such as 3 against 1, pass through unchanged.
    EXPECT_NEAR(Mathf::Gamma(0.25f, 1.0f, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(Mathf::Gamma(-0.25f, 1.0f, 0.5f), -0.5f, 1e-6f);
    EXPECT_EQ(Mathf::Gamma(3.0f, 1.0f, 0.5f), 3.0f);
}

}  // namespace
}  // namespace corvane::platform
