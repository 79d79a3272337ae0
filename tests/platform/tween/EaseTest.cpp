/*
 * Checks the ease functions, which turn a share of elapsed time from 0 to 1 into a share of the
 * way. The standard eases are compared with a table of reference values, the flash eases by where
 * they blink and how strongly, and curve eases by how time is spread over the curve's keys. A
 * separate test pins the numbers behind the enum.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace corvane::testing {
namespace {

using namespace platform;

// One row of the table: expected[i] belongs to times[i] in the test that reads it, so the two
// arrays must keep the same order and length.
struct EaseCase {
    Ease ease;
    std::array<float, 5> expected;  // at t = 0, 0.25, 0.5, 0.75, 1
};

// Reference values from the standard (Penner) equations with b = 0, c = 1, d = 1; elastic with amplitude 1 and
// period 0.3 (0.45 in-out), back with overshoot 1.70158.
const std::vector<EaseCase> kReference = {
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.07612047f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.005524272f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.03175416f, 0.1339746f, 0.3385622f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669873f, 0.5f, 0.9330127f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.005524272f, -0.015625f, 0.08838835f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.9116117f, 1.015625f, 1.005524f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.01196944f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBack, {0.0f, -0.06413656f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.8174097f, 1.087697f, 1.064137f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.09968184f, 0.5f, 1.099682f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
};

// OutQuad at 0.25, for instance, is 1 - 0.75 * 0.75 = 0.4375. The ends must be met as well: the
// bare formula of InExpo, 2 to the power of 10 * (t - 1), gives about 0.00098 at 0, which the
// tolerance would not let pass for the expected 0.
TEST(TweenEaseTest, StandardEasesMatchTheReferenceEquations) {
    const std::array<float, 5> times = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseCase& c : kReference) {
        for (std::size_t i = 0; i < times.size(); ++i) {
            // The tolerance is absolute and covers the rounding of the table's values to about
            // seven digits.
            EXPECT_NEAR(EvaluateEase(c.ease, times[i]), c.expected[i], 1e-6f)
                << "ease " << static_cast<int>(c.ease) << " at t = " << times[i];
        }
    }
}

// A value inserted or moved in the enum would shift the numbers after it, so content that stores a
// number would get another ease. The reference table follows the same order: its third row is
// OutSine, number 3, and its last is InOutBounce, number 31.
TEST(TweenEaseTest, NumberingIsTheContentNumbering) {
    EXPECT_EQ(static_cast<int>(Ease::Linear), 1);
    EXPECT_EQ(static_cast<int>(Ease::OutSine), 3);
    EXPECT_EQ(static_cast<int>(Ease::OutQuad), 6);
    EXPECT_EQ(static_cast<int>(Ease::OutCubic), 9);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
    EXPECT_EQ(static_cast<int>(Ease::INTERNAL_Custom), 37);
}

TEST(TweenEaseTest, FlashEasesBlinkAndEndOnTheEndValue) {
    for (Ease ease : {Ease::Flash, Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
        // Both ends are compared exactly, so a finished tween rests on its end value without a
        // rounding error.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    }
    // Full-strength blinks: on at 0.2, off at 0.4, on at 0.6.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.2f), 1.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.4f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.6f), 1.0f, 1e-5f);
    // InFlash blinks grow, OutFlash dips shrink.
    EXPECT_LT(EvaluateEase(Ease::InFlash, 0.2f), EvaluateEase(Ease::InFlash, 0.6f));
    // Subtracting from 1 gives the depth of a dip; the one at 0.8 must be shallower than the one
    // at 0.4.
    EXPECT_LT(1.0f - EvaluateEase(Ease::OutFlash, 0.8f), 1.0f - EvaluateEase(Ease::OutFlash, 0.4f));
}

TEST(TweenEaseTest, CurveEaseSpreadsTimeOverTheCurveKeys) {
    // A pulse from 0 up to 1 and back to 0 ends on 0: a curve ease may end anywhere.
    const AnimationCurve pulse = {Keyframe(0.0f, 0.0f), Keyframe(0.5f, 1.0f), Keyframe(1.0f, 0.0f)};
    // The keys span 0 to 1 second here, so t is also the time on the curve.
    EXPECT_FLOAT_EQ(EvaluateCurveEase(pulse, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(EvaluateCurveEase(pulse, 1.0f), 0.0f);
    // Keys from 2 to 4 seconds: t = 0.5 reads the curve at 3.
    const AnimationCurve late = AnimationCurve::Linear(2.0f, 0.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(EvaluateCurveEase(late, 0.5f), 0.5f);
    // A curve without keys has no time span to spread t over, and gives 0.
    EXPECT_FLOAT_EQ(EvaluateCurveEase(AnimationCurve(), 0.5f), 0.0f);
}

}  // namespace
}  // namespace corvane::testing
