/*
 * Checks the two-dimensional vector maths against values worked out by hand: turning direction,
 * conversions, operators and damping. Results go through a local helper that compares each
 * component within a tolerance, and a tolerance of zero demands exact floats. Several cases use
 * the 3-4-5 triangle, so that lengths come out whole.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace corvane::platform {
namespace {

// Compares x and y separately, so a failure shows which component is off and the result does not
// depend on how Vector2 defines equality.
void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(Vector2Test, PerpendicularAndSignedAngleTurnCounterClockwise) {
    ExpectNear(Vector2::Perpendicular({1.0f, 0.0f}), {0.0f, 1.0f}, 0.0f);
    ExpectNear(Vector2::Perpendicular({2.0f, 3.0f}), {-3.0f, 2.0f}, 0.0f);

    struct Case {
        Vector2 from;
        Vector2 to;
        float signedAngle = 0.0f;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, {0.0f, 1.0f}, 90.0f},   {{0.0f, 1.0f}, {1.0f, 0.0f}, -90.0f},
        {{1.0f, 0.0f}, {-1.0f, 0.0f}, 180.0f}, {{1.0f, 0.0f}, {1.0f, -1.0f}, -45.0f},
        {{0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f},
    };
    // Angle is held to the size of the signed result, so one table covers both: -45 in the table
    // means SignedAngle gives -45 and Angle gives 45. A zero vector has no direction and must give
    // 0, not NaN.
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), Mathf::Abs(c.signedAngle), 1e-3f);
    }
}

TEST(Vector2Test, ConvertsToAndFromWiderVectors) {
    // Widening fills z with 0, and narrowing drops the extra components. Both must work as
    // implicit conversions, since these are copy initialisations.
    Vector3 widened = Vector2(1.0f, 2.0f);
    EXPECT_EQ(widened, Vector3(1.0f, 2.0f, 0.0f));
    Vector2 narrowed = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(narrowed, Vector2(1.0f, 2.0f));
    Vector3 fromVector4 = Vector4(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(fromVector4, Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Vector2Test, OperatorsAndNormalise) {
    ExpectNear(Vector2(2.0f, 3.0f) * Vector2(4.0f, 5.0f), {8.0f, 15.0f}, 0.0f);
    ExpectNear(Vector2(8.0f, 15.0f) / Vector2(4.0f, 5.0f), {2.0f, 3.0f}, 0.0f);
    ExpectNear(Vector2(3.0f, 4.0f).normalized(), {0.6f, 0.8f});
    // A length of 1e-5 is already too short to normalise and gives exactly zero.
    ExpectNear(Vector2(0.0f, 1e-5f).normalized(), Vector2::zero(), 0.0f);
    ExpectNear(Vector2::Reflect({1.0f, -1.0f}, Vector2::up()), {1.0f, 1.0f}, 0.0f);
    ExpectNear(Vector2::ClampMagnitude({3.0f, 4.0f}, 1.0f), {0.6f, 0.8f});
    ExpectNear(Vector2::MoveTowards(Vector2::zero(), {3.0f, 4.0f}, 1.0f), {0.6f, 0.8f});
}

TEST(Vector2Test, SmoothDampMatchesTheThreeDimensionalSteps) {
    // Passed by reference: it holds the starting velocity, here zero, and comes back with the new
    // one.
    Vector2 velocity;
    Vector2 result = Vector2::SmoothDamp(Vector2::zero(), {3.0f, 4.0f}, velocity, 0.5f, Mathf::Infinity, 0.05f);
    ExpectNear(result, {0.05179022f, 0.06905362f});
    ExpectNear(velocity, {1.9654732f, 2.6206309f}, 1e-4f);
}

}  // namespace
}  // namespace corvane::platform
