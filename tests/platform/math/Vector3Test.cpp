/*
 * Checks the three-dimensional vector maths: normalising, tolerant equality, arithmetic, angles,
 * projections, interpolation and damping. Tables pair inputs with expected values, and the shared
 * ExpectNear takes an explicit tolerance where a result must be exact or looser than its default.
 * Degenerate input such as zero, parallel or opposite vectors gets cases of its own, because the
 * plain formulas would divide by zero or have no single answer. The damping tests feed position
 * and velocity from one step into the next, so the order of their steps matters.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/Mathf.h"
#include "tests/platform/math/MathAssertions.h"

namespace corvane::platform {
namespace {

TEST(Vector3Test, NormaliseGivesZeroAtOrBelowTheThreshold) {
    struct Case {
        Vector3 value;
        Vector3 expected;
    };
    // The cases lie close around a length of 1e-5: 1.01e-5 still becomes a full unit vector, while
    // exactly 1e-5 and anything shorter in the table gives zero.
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}},  {{1.01e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{1e-5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, {{0.0f, -0.99e-5f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(c.value.normalized(), c.expected, 1e-6f);
        ExpectNear(Vector3::Normalize(c.value), c.expected, 1e-6f);
        // The member Normalize changes the vector itself, so it works on a copy and the const case
        // stays usable for the other two forms.
        Vector3 inPlace = c.value;
        inPlace.Normalize();
        ExpectNear(inPlace, c.expected, 1e-6f);
    }
}

TEST(Vector3Test, EqualityToleratesTinyDifferences) {
    Vector3 a{1.0f, 2.0f, 3.0f};
    // A difference of 9e-6 counts as equal and one of 1.1e-5 does not, so code that needs exact
    // floats must compare components instead of using ==.
    EXPECT_TRUE(a == Vector3(1.0f, 2.0f, 3.000009f));
    EXPECT_FALSE(a == Vector3(1.0f, 2.0f, 3.000011f));
    EXPECT_TRUE(a != Vector3(1.0f, 2.00002f, 3.0f));
    // Infinity minus infinity is NaN, and no ordered comparison with NaN holds, so an equality
    // based on the difference says false even for identical infinite vectors.
    EXPECT_FALSE(Vector3::positiveInfinity() == Vector3::positiveInfinity());
}

TEST(Vector3Test, ArithmeticAndIndexing) {
    Vector3 v{1.0f, 2.0f, 3.0f};
    // Traced through the four steps: (2, 3, 4), then (4, 6, 8), then (3, 5, 7), then (1.5, 2.5,
    // 3.5). These values are exact in binary, which allows the zero tolerance.
    v += Vector3{1.0f, 1.0f, 1.0f};
    v *= 2.0f;
    v -= Vector3::one();
    v /= 2.0f;
    ExpectNear(v, {1.5f, 2.5f, 3.5f}, 0.0f);
    // The first two terms cancel, and dividing by 0.5 doubles, so what is left is -2v.
    ExpectNear(-v * 2.0f + 2.0f * v - v / 0.5f, {-3.0f, -5.0f, -7.0f}, 0.0f);
    EXPECT_EQ(v[2], 3.5f);
    v[0] = 9.0f;
    EXPECT_EQ(v.x, 9.0f);
    // Valid indices are 0 to 2; the one just past the end must throw and not read beyond the
    // vector.
    EXPECT_THROW(v[3], std::out_of_range);
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward(), 0.0f);
    // The offset is (3, 4, 0), whose length is 5.
    EXPECT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 5.0f);
    ExpectNear(Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}), {2.0f, 6.0f, 12.0f}, 0.0f);
    ExpectNear(Vector3::Min({1.0f, 5.0f, -2.0f}, {2.0f, 3.0f, -4.0f}), {1.0f, 3.0f, -4.0f}, 0.0f);
    ExpectNear(Vector3::Max({1.0f, 5.0f, -2.0f}, {2.0f, 3.0f, -4.0f}), {2.0f, 5.0f, -2.0f}, 0.0f);
}

TEST(Vector3Test, AngleAndSignedAngle) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float angle = 0.0f;
        float signedAngle = 0.0f;
    };
    // The sign says whether the cross product of from and to points along the axis or against it.
    // Right crossed with up gives forward, so that pair is +90 about forward and -90 about back.
    // Lengths do not matter, as the (2, 0, 0) and (0, 0, -5) case shows.
    const Case cases[] = {
        {Vector3::right(), Vector3::up(), Vector3::forward(), 90.0f, 90.0f},
        {Vector3::right(), Vector3::up(), Vector3::back(), 90.0f, -90.0f},
        {Vector3::right(), {1.0f, 1.0f, 0.0f}, Vector3::forward(), 45.0f, 45.0f},
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f, 90.0f},  // turning right is positive about up
        {Vector3::right(), Vector3::left(), Vector3::up(), 180.0f, 180.0f},   // no cross product: sign of 0 is +
        {{2.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -5.0f}, Vector3::up(), 90.0f, 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), 90.0f, -90.0f},
        {Vector3::zero(), Vector3::up(), Vector3::up(), 0.0f, 0.0f},
        {{1e-20f, 0.0f, 0.0f}, Vector3::up(), Vector3::forward(), 0.0f, 0.0f},   // below the 1e-15 product threshold
        {{1e-7f, 0.0f, 0.0f}, Vector3::up(), Vector3::forward(), 90.0f, 90.0f},  // still measured
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
}

TEST(Vector3Test, ProjectionsAndReflection) {
    // The vector projected on need not be a unit vector: the dot product 2 over the squared length
    // 4 scales (0, 2, 0) to (0, 1, 0).
    ExpectNear(Vector3::Project({1.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}), {0.0f, 1.0f, 0.0f});
    // A zero vector to project on gives zero, and below, a zero plane normal leaves the vector as
    // it was. Both avoid a division by zero.
    ExpectNear(Vector3::Project({1.0f, 1.0f, 0.0f}, Vector3::zero()), Vector3::zero(), 0.0f);
    ExpectNear(Vector3::ProjectOnPlane({1.0f, 1.0f, 0.0f}, {0.0f, 3.0f, 0.0f}), {1.0f, 0.0f, 0.0f});
    ExpectNear(Vector3::ProjectOnPlane({1.0f, 1.0f, 0.0f}, Vector3::zero()), {1.0f, 1.0f, 0.0f}, 0.0f);
    ExpectNear(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}, 0.0f);
}

TEST(Vector3Test, MoveTowardsAndClampMagnitude) {
    Vector3 target{3.0f, 0.0f, 4.0f};
    // The target is 5 away, so a step of 2 covers two fifths of it: (1.2, 0, 1.6). A step of 5
    // lands exactly on the target, and a negative step moves away from it.
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), target, 2.0f), {1.2f, 0.0f, 1.6f});
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), target, 5.0f), target, 0.0f);
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), target, -2.0f), {-1.2f, 0.0f, -1.6f});
    ExpectNear(Vector3::ClampMagnitude(target, 2.0f), {1.2f, 0.0f, 1.6f});
    ExpectNear(Vector3::ClampMagnitude(target, 6.0f), target, 0.0f);
}

TEST(Vector3Test, LerpClampsAndSlerpFollowsTheArc) {
    ExpectNear(Vector3::Lerp(Vector3::zero(), {2.0f, 4.0f, 6.0f}, 1.5f), {2.0f, 4.0f, 6.0f}, 0.0f);
    ExpectNear(Vector3::LerpUnclamped(Vector3::zero(), {2.0f, 4.0f, 6.0f}, 1.5f), {3.0f, 6.0f, 9.0f}, 0.0f);

    // Direction turns half way, length goes from 1 to 2 linearly.
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward() * 2.0f, 0.5f), {1.0606602f, 0.0f, 1.0606602f});
    // Slerp clamps t, so 2 gives the end vector with its full length of 2.
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward() * 2.0f, 2.0f), {0.0f, 0.0f, 2.0f});

    // Opposite vectors have no single arc between them. The test therefore fixes only the length
    // and the right angle to the start, and leaves the plane of the turn open.
    Vector3 halfTurn = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(halfTurn.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(halfTurn, Vector3::right()), 0.0f, 1e-5f);
}

TEST(Vector3Test, RotateTowardsLimitsAngleAndLength) {
    // The two limits work separately. A zero length limit allows only the turn, here 45 of the 90
    // degrees.
    ExpectNear(Vector3::RotateTowards(Vector3::right(), Vector3::forward(), Mathf::PI / 4.0f, 0.0f),
               {0.70710678f, 0.0f, 0.70710678f});
    // The angle limit of PI exceeds the 90 degrees needed, so the direction arrives; the length
    // may grow by only 1, from 1 to 2 and not to 3.
    ExpectNear(Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3.0f, Mathf::PI, 1.0f),
               {0.0f, 0.0f, 2.0f});
    ExpectNear(Vector3::RotateTowards(Vector3::right(), Vector3::right() * 3.0f, 0.1f, 0.5f), {1.5f, 0.0f, 0.0f});
}

TEST(Vector3Test, SmoothDampFollowsTheCriticallyDampedSteps) {
    // Expected values iterated by hand (double precision) through the engine's approximation.
    const Vector3 free[][2] = {
        {{0.05179022f, 0.0f, 0.06905362f}, {1.9654732f, 0.0f, 2.6206309f}},
        {{0.18316730f, 0.0f, 0.24422306f}, {3.2192374f, 0.0f, 4.2923165f}},
        {{0.36361469f, 0.0f, 0.48481958f}, {3.9545780f, 0.0f, 5.2727706f}},
    };
    Vector3 current;
    Vector3 velocity;
    for (const auto& step : free) {
        // Both the returned position and the velocity, which is changed in place, feed the next
        // step, so an error in one row carries into the following ones.
        current = Vector3::SmoothDamp(current, {3.0f, 0.0f, 4.0f}, velocity, 0.5f, Mathf::Infinity, 0.05f);
        ExpectNear(current, step[0]);
        ExpectNear(velocity, step[1], 1e-4f);
    }

    // maxSpeed limits the length of the remaining offset that pulls on the value.
    const Vector3 limited[][2] = {
        {{0.010358044f, 0.0f, 0.013810725f}, {0.39309464f, 0.0f, 0.52412618f}},
        {{0.036812274f, 0.0f, 0.049083032f}, {0.65063363f, 0.0f, 0.86751150f}},
    };
    // Both must restart from zero, or the limited run would go on from the state of the free run.
    current = Vector3::zero();
    velocity = Vector3::zero();
    for (const auto& step : limited) {
        // With a speed limit of 2 and a smooth time of 0.5 the offset is cut to length 1. The
        // first offset is 5 long, so the first row is one fifth of the free one: 0.0517902 becomes
        // 0.0103580.
        current = Vector3::SmoothDamp(current, {3.0f, 0.0f, 4.0f}, velocity, 0.5f, 2.0f, 0.05f);
        ExpectNear(current, step[0]);
        ExpectNear(velocity, step[1]);
    }
}

TEST(Vector3Test, SmoothDampStopsOnTheTarget) {
    // At this speed a step of 0.1 would carry the value far past a target only 0.01 away. The
    // result must then be exactly the target, with the velocity cleared so that the next step does
    // not overshoot either.
    Vector3 velocity{100.0f, 0.0f, 0.0f};
    Vector3 result =
        Vector3::SmoothDamp({9.99f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, velocity, 0.1f, Mathf::Infinity, 0.1f);
    ExpectNear(result, {10.0f, 0.0f, 0.0f}, 0.0f);
    ExpectNear(velocity, Vector3::zero(), 0.0f);
}

TEST(Vector3Test, OrthoNormalizeBuildsABasis) {
    Vector3 normal{0.0f, 2.0f, 0.0f};
    Vector3 tangent{1.0f, 1.0f, 0.0f};
    Vector3 binormal{5.0f, 5.0f, 5.0f};
    // The arguments are changed in place and in order. The tangent (1, 1, 0) loses its part along
    // up and becomes right; the binormal loses its parts along both and becomes forward.
    Vector3::OrthoNormalize(normal, tangent, binormal);
    ExpectNear(normal, Vector3::up());
    ExpectNear(tangent, Vector3::right());
    ExpectNear(binormal, Vector3::forward());

    // A tangent along the normal is replaced by some perpendicular unit vector.
    normal = Vector3::up();
    tangent = {0.0f, 3.0f, 0.0f};
    Vector3::OrthoNormalize(normal, tangent);
    // Only length and perpendicularity are checked, so the choice of the replacement direction
    // stays free.
    EXPECT_NEAR(tangent.magnitude(), 1.0f, 1e-6f);
    EXPECT_NEAR(Vector3::Dot(normal, tangent), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace corvane::platform
