/*
 * Supplies the math tests with component-by-component tolerance checks for vectors and
 * quaternions, and with a rotation comparison that works on the angle between two quaternions.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// A tolerance of 0 demands equal components, though 0 and -0 still match.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Signs matter here: q and -q fail this check, so use ExpectSameRotation when either will do.
inline void ExpectNear(const Quaternion& actual, const Quaternion& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Same rotation: q and -q both count.
inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float toleranceDegrees = 0.01f) {
    // The comparison is strict, so a tolerance of zero would reject even identical rotations.
    EXPECT_LT(Quaternion::Angle(actual, expected), toleranceDegrees);
}

}  // namespace corvane::platform
