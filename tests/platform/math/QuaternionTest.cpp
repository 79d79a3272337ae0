/*
 * Checks quaternion rotations: building them from Euler angles, an axis and angle, or directions,
 * then converting back, composing and interpolating. Angles are in degrees, and a product applies
 * its right factor first. Euler is compared with known numbers and directions, and many other
 * tests then use it to state what they expect, so a fault there shows up widely. Since q and -q
 * are the same rotation, tests compare components where the sign is fixed and use
 * ExpectSameRotation where it is not.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "tests/platform/math/MathAssertions.h"

namespace corvane::platform {
namespace {

TEST(QuaternionTest, EulerMatchesKnownQuaternions) {
    // Half angles explain the numbers: 45 degrees about x gives x = sin 22.5 = 0.3826834 and w =
    // cos 22.5 = 0.9238795, and 180 about y gives w = cos 90 = 0.
    struct Case {
        Vector3 euler;
        Quaternion expected;
    };
    // Expected: qY * qX * qZ of the half angles, worked out by hand in double precision.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{45.0f, 0.0f, 0.0f}, {0.3826834f, 0.0f, 0.0f, 0.9238795f}},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f}},
        {{-30.0f, -45.0f, -60.0f}, {-0.0222600f, -0.4396797f, -0.5319757f, 0.7233174f}},
        {{90.0f, 30.0f, 20.0f}, {0.7044160f, 0.0616284f, -0.0616284f, 0.7044160f}},
        {{-90.0f, 30.0f, 20.0f}, {-0.6408564f, 0.2988362f, 0.2988362f, 0.6408564f}},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler), c.expected);
        ExpectNear(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z), c.expected);
    }
}

TEST(QuaternionTest, EulerRotatesZThenXThenYLeftHanded) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Rows with two angles pin the order. For {0, 90, 90}, roll takes right to up and yaw leaves
    // up alone; yaw first would take right to back, which roll would not change. In the last row,
    // a pitch of 30 turns (0, 0, 2) into y = -2 sin 30 = -1 and z = 2 cos 30 = 1.732.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},  // positive yaw turns right
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},   // positive pitch looks down
        {{-90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::up()},
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},        // positive roll turns counter-clockwise
        {{90.0f, 90.0f, 0.0f}, Vector3::up(), Vector3::right()},       // X before Y
        {{0.0f, 90.0f, 90.0f}, Vector3::right(), Vector3::up()},       // Z before Y
        {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},  // Z before X
        {{30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, -1.0f, 1.7320508f}},
    };
    for (const Case& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // A pitch of 100 is past vertical, so it returns as 80 with yaw and roll turned by 180. At a
    // pitch of 90 or -90, yaw and roll turn about the same axis and only their combination
    // survives: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up, with roll reported as 0.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{-30.0f, -45.0f, -60.0f}, {330.0f, 315.0f, 300.0f}},
        {{0.0f, 730.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},  // pitch stays within +-90
        {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},    // straight down: yaw and roll merge into yaw
        {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},  // straight up
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q.eulerAngles(), c.expected, 2e-3f);
        // The angles may differ from the input, but they must still describe the same rotation.
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
    }
    // The engine leaves angles a hair below zero negative rather than wrapping them to 359.99.
    EXPECT_NEAR(Quaternion::Euler(-0.001f, 0.0f, 0.0f).eulerAngles().x, -0.001f, 1e-4f);
}

TEST(QuaternionTest, LookRotation) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 expectedEuler;
    };
    // Only the part of up that is perpendicular to forward matters: (0, 1, 1) against +z leaves
    // +y, so there is no roll. With up set to right, the top tips clockwise by 90, which reads as
    // a roll of 270.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0.0f, 0.0f, 0.0f}},
        {Vector3::right(), Vector3::up(), {0.0f, 90.0f, 0.0f}},
        {Vector3::back(), Vector3::up(), {0.0f, 180.0f, 0.0f}},
        {{1.0f, 0.0f, 1.0f}, Vector3::up(), {0.0f, 45.0f, 0.0f}},
        {{0.0f, -1.0f, 1.0f}, Vector3::up(), {45.0f, 0.0f, 0.0f}},
        {Vector3::forward() * 5.0f, {0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},  // up need not be perpendicular
        {Vector3::forward(), Vector3::right(), {0.0f, 0.0f, 270.0f}},
        // Up parallel to forward: the shortest turn from +z.
        {Vector3::down(), Vector3::up(), {90.0f, 0.0f, 0.0f}},
        {Vector3::up(), Vector3::up(), {270.0f, 0.0f, 0.0f}},
        // Zero forward: identity (the caller reports it).
        {Vector3::zero(), Vector3::up(), {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Either sign of the quaternion is accepted, because Euler gives a negative w for angles
        // such as 270.
        ExpectSameRotation(q, Quaternion::Euler(c.expectedEuler));
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-6f);
        // A zero forward has no direction to compare with; the identity returned for it still maps
        // +z to +z.
        if (c.forward != Vector3::zero()) {
            ExpectNear(q * Vector3::forward(), c.forward.normalized());
        }
    }
    // Leaving out up must act like passing Vector3::up(), with no roll.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

TEST(QuaternionTest, AngleAxisAndBack) {
    // The axis length does not affect the turn, so up * 3 works like up. A zero axis gives no
    // direction to turn about and yields identity.
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::up() * 3.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ExpectNear(Quaternion::AngleAxis(-90.0f, Vector3::right()), Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::zero()), Quaternion::identity(), 0.0f);

    struct Case {
        float angle = 0.0f;
        Vector3 axis;
    };
    // The small angle is the hard one: w is cos 0.25 = 0.99999 and the vector part only about
    // 0.0044 long, so rounding shifts the recovered angle and axis more. That is why the
    // tolerances below exceed the default.
    const Case cases[] = {{30.0f, {1.0f, 1.0f, 0.0f}}, {0.5f, Vector3::up()}, {179.0f, Vector3::back()}};
    for (const Case& c : cases) {
        float angle = 0.0f;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 2e-3f);
        ExpectNear(axis, c.axis.normalized(), 1e-3f);
    }
}

TEST(QuaternionTest, ToAngleAxisOfNoRotationGivesInfiniteAxis) {
    // A turn too small to move w off 1.0f counts as none, as in the engine.
    const Quaternion noTurns[] = {Quaternion::identity(), Quaternion::Euler(0.0f, 360.0f, 0.0f),
                                  Quaternion::AngleAxis(0.01f, Vector3::up())};
    // At 0.01 degrees w is about 1 - 4e-9, closer to 1 than a float can show, so it is stored as
    // 1.0f. Callers have to be ready for an infinite axis before using it in arithmetic.
    for (const Quaternion& q : noTurns) {
        float angle = -1.0f;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_TRUE(std::isinf(axis.x) && axis.x > 0.0f);
        EXPECT_TRUE(std::isinf(axis.y) && std::isinf(axis.z));
        // A full turn has a half angle of 180 and thus w = -1, which may read back as 360 instead
        // of 0.
        EXPECT_TRUE(angle == 0.0f || std::fabs(angle - 360.0f) < 1e-3f) << angle;
    }
}

TEST(QuaternionTest, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Lengths must not matter, so some rows are not unit vectors. In the opposite rows the cross
    // product of the two directions is zero and cannot supply the axis.
    const Case cases[] = {
        {Vector3::up(), Vector3::forward()},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
        {Vector3::right() * 4.0f, Vector3::right()},
        {Vector3::forward(), Vector3::back()},  // half a turn about some perpendicular axis
        {{0.0f, 1.0f, 1.0f}, {0.0f, -2.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // The turn must also be the shortest one. Without this check, a rotation with an added
        // twist about the target direction would still pass the line above.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
    }
    // A zero vector has no direction to turn from, so the result is exactly identity.
    ExpectNear(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity(), 0.0f);
}

TEST(QuaternionTest, ProductsComposeAndInverseUndoes) {
    Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Quaternion b = Quaternion::Euler(-40.0f, 50.0f, 60.0f);
    Vector3 v{1.0f, -2.0f, 3.0f};
    // The right factor acts first: b turns v, then a turns the result. Swapping the factors would
    // generally give another rotation.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    ExpectNear(a * Quaternion::Inverse(a), Quaternion::identity());
    ExpectNear(Quaternion::identity() * v, v, 0.0f);
}

TEST(QuaternionTest, EqualityAndAngleUseTheDotProduct) {
    Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_TRUE(q == q);
    EXPECT_TRUE(q != negated);  // same rotation, yet unequal by the engine's rule
    // The dot product of q and -q is -1. Equality wants it close to +1, while Angle ignores its
    // sign and reports 0.
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // The dot product is the cosine of half the difference: 0.05 degrees gives about 1 - 1e-7 and
    // counts as equal, 0.5 degrees gives about 1 - 1e-5 and does not.
    EXPECT_TRUE(q == Quaternion::Euler(10.0f, 20.0f, 30.05f));  // within the dot tolerance
    EXPECT_FALSE(q == Quaternion::Euler(10.0f, 20.0f, 30.5f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
    // A yaw of 270 is 90 the other way, and Angle reports the shorter turn.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 270.0f, 0.0f)), 90.0f, 1e-3f);
}

TEST(QuaternionTest, InterpolationTakesTheShortArcAndClamps) {
    Quaternion start = Quaternion::identity();
    ExpectSameRotation(Quaternion::Slerp(start, Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.5f),
                       Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // The short way to 270 runs backwards through -90, so halfway is -45 and not 135.
    ExpectSameRotation(Quaternion::Slerp(start, Quaternion::Euler(0.0f, 270.0f, 0.0f), 0.5f),
                       Quaternion::Euler(0.0f, -45.0f, 0.0f));
    ExpectSameRotation(Quaternion::Slerp(start, Quaternion::Euler(0.0f, 90.0f, 0.0f), 2.0f),
                       Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Without clamping, t = 2 carries on past the target: 2 * 60 = 120.
    ExpectSameRotation(Quaternion::SlerpUnclamped(start, Quaternion::Euler(0.0f, 60.0f, 0.0f), 2.0f),
                       Quaternion::Euler(0.0f, 120.0f, 0.0f));
    ExpectSameRotation(Quaternion::Slerp(start, Quaternion::Euler(0.0f, 10.0f, 0.0f), 0.3f),
                       Quaternion::Euler(0.0f, 3.0f, 0.0f));
    // Lerp matches Slerp here because t = 0.5 is the symmetric midpoint; at other values the two
    // generally differ.
    ExpectSameRotation(Quaternion::Lerp(start, Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.5f),
                       Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // A negative t clamps to 0 and returns the start.
    ExpectSameRotation(Quaternion::Lerp(start, Quaternion::Euler(0.0f, 90.0f, 0.0f), -1.0f), start);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenDegrees) {
    Quaternion target = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30.0f),
                       Quaternion::Euler(0.0f, 30.0f, 0.0f));
    // Only 90 degrees remain, so a step of 120 stops at the target.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), target, 120.0f), target);
    // Nothing is left to turn here, so the step must not be divided by the zero angle.
    EXPECT_EQ(Quaternion::RotateTowards(target, target, 1.0f), target);
}

TEST(QuaternionTest, NormalizeAndIndexing) {
    // The length is sqrt(9 + 16) = 5, giving 3/5 and 4/5.
    ExpectNear(Quaternion::Normalize({0.0f, 0.0f, 3.0f, 4.0f}), {0.0f, 0.0f, 0.6f, 0.8f});
    // All zeros cannot be scaled to unit length, so identity stands in for a division by zero.
    ExpectNear(Quaternion(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quaternion::identity(), 0.0f);
    Quaternion q{1.0f, 2.0f, 3.0f, 4.0f};
    // Indices follow x, y, z, w, so 3 is w and 4 is already out of range.
    EXPECT_EQ(q[3], 4.0f);
    EXPECT_THROW(q[4], std::out_of_range);
}

}  // namespace
}  // namespace corvane::platform
