#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Mathf.h"

namespace corvane::platform {
namespace {

struct Sample {
    float time;
    float value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at " << s.time;
    }
}

TEST(AnimationCurveTest, HermiteUsesTheTangents) {
    // Linear: tangents equal to the slope make the cubic a straight line.
    ExpectSamples(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f), {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 2.0f}});
    // Flat tangents: 3t^2 - 2t^3.
    ExpectSamples(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), {{0.25f, 0.15625f}, {0.5f, 0.5f}});
    // Out-tangent 1 at the first key, flat at the second: t^3 - 2t^2 + t + 3t^2 - 2t^3.
    AnimationCurve custom{Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 0.0f, 0.0f)};
    ExpectSamples(custom, {{0.5f, 0.625f}, {0.25f, 0.296875f}});
    // Tangents scale with the segment's duration.
    AnimationCurve stretched{Keyframe(0.0f, 0.0f, 0.0f, 0.5f), Keyframe(2.0f, 1.0f, 0.0f, 0.0f)};
    ExpectSamples(stretched, {{1.0f, 0.625f}});
    ExpectSamples(AnimationCurve::Constant(1.0f, 3.0f, 7.0f), {{0.0f, 7.0f}, {2.0f, 7.0f}});
}

TEST(AnimationCurveTest, InfiniteTangentsMakeASteppedCurve) {
    AnimationCurve outStep{Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 3.0f, 0.0f, 0.0f),
                           Keyframe(2.0f, 5.0f, 0.0f, 0.0f)};
    ExpectSamples(outStep, {{0.0f, 1.0f}, {0.99f, 1.0f}, {1.0f, 3.0f}, {1.5f, 4.0f}});
    AnimationCurve inStep{Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 3.0f, Mathf::Infinity, 0.0f)};
    ExpectSamples(inStep, {{0.5f, 1.0f}, {1.0f, 3.0f}});
}

TEST(AnimationCurveTest, WrapModesBeforeAndAfterTheKeys) {
    struct Case {
        WrapMode mode;
        float before;    // value at t = -0.5
        float after;     // value at t = 3.5
        float farAfter;  // value at t = 5
    };
    // Line from (0, 0) to (2, 4).
    const Case cases[] = {
        {WrapMode::ClampForever, 0.0f, 4.0f, 4.0f},
        {WrapMode::Clamp, 0.0f, 4.0f, 4.0f},
        {WrapMode::Loop, 3.0f, 3.0f, 2.0f},
        {WrapMode::PingPong, 1.0f, 1.0f, 2.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
        curve.SetPreWrapMode(c.mode);
        curve.SetPostWrapMode(c.mode);
        ExpectSamples(curve, {{-0.5f, c.before}, {3.5f, c.after}, {5.0f, c.farAfter}});
    }
    // Wrapping is relative to the first key's time.
    AnimationCurve shifted = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    shifted.SetPostWrapMode(WrapMode::Loop);
    ExpectSamples(shifted, {{4.0f, 15.0f}, {0.0f, 10.0f}});
}

TEST(AnimationCurveTest, DegenerateCurves) {
    ExpectSamples(AnimationCurve(), {{0.0f, 0.0f}, {3.0f, 0.0f}});
    AnimationCurve single{Keyframe(2.0f, 7.0f)};
    single.SetPostWrapMode(WrapMode::Loop);
    ExpectSamples(single, {{-1.0f, 7.0f}, {2.0f, 7.0f}, {9.0f, 7.0f}});
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 5.0f, 1.0f, 9.0f).length(), 1);
}

TEST(AnimationCurveTest, AddKeyKeepsKeysSortedAndUnique) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    // Smooth tangent: mean of the slopes to its neighbours (5 and -1).
    EXPECT_EQ(curve[1].inTangent, 2.0f);
    EXPECT_EQ(curve[1].outTangent, 2.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 7.0f), -1);
    EXPECT_EQ(curve.AddKey(3.0f, 6.0f), 3);
    EXPECT_EQ(curve[3].inTangent, 2.0f);  // slope from the previous key
    EXPECT_EQ(curve.AddKey(Keyframe(-1.0f, 0.0f, 9.0f, 9.0f)), 0);
    EXPECT_EQ(curve[0].outTangent, 9.0f);  // given tangents are kept
    EXPECT_EQ(curve.length(), 5);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, MoveAndRemoveKeys) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)};
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5.0f, 9.0f)), 2);
    EXPECT_EQ(curve.keys().back(), Keyframe(5.0f, 9.0f));
    // Onto an occupied time: the key keeps its old time.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, 3.0f)), 0);
    EXPECT_EQ(curve[0], Keyframe(1.0f, 3.0f));
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_THROW(curve.RemoveKey(2), std::out_of_range);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
    EXPECT_THROW(curve[2], std::out_of_range);
}

TEST(AnimationCurveTest, SetKeysSortsAndDropsRepeatedTimes) {
    AnimationCurve curve;
    curve.SetKeys({Keyframe(2.0f, 2.0f), Keyframe(0.0f, 0.0f), Keyframe(2.0f, 9.0f)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1], Keyframe(2.0f, 2.0f));
}

}  // namespace
}  // namespace corvane::platform
