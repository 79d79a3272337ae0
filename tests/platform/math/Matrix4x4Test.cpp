/*
 * Checks 4x4 transforms built from position, rotation and scale: how they map points, compose,
 * invert and split back into their parts. Vectors multiply from the right, so translation sits in
 * column 3 and a product applies its right factor first. One table of cases feeds the composition,
 * inverse and decomposition tests, so a new row has to suit all three.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/math/MathAssertions.h"

namespace corvane::platform {
namespace {

// The parts of one transform, with euler in degrees.
struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Scales must stay non-zero: a zero would make the matrix singular, and the inverse test would
// then fail.
const TrsCase kTrsCases[] = {
    {{1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, {2.0f, 2.0f, 2.0f}},
    {{-5.0f, 0.5f, 10.0f}, {30.0f, 45.0f, 60.0f}, {1.0f, 3.0f, 0.5f}},
    {{0.0f, 0.0f, 0.0f}, {-90.0f, 10.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
    {{7.0f, -7.0f, 1.0f}, {15.0f, -120.0f, 200.0f}, {-2.0f, 1.5f, 4.0f}},  // mirrored
};

TEST(Matrix4x4Test, TrsMapsPointsAndVectors) {
    Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 2.0f, 2.0f});
    // Scale, then turn right by 90 degrees (+x goes to -z), then move.
    ExpectNear(m.MultiplyPoint3x4(Vector3::right()), {1.0f, 2.0f, 1.0f});
    // (1, 0, 0) scales to (2, 0, 0), turns to (0, 0, -2) and moves to (1, 2, 1). The bottom row is
    // (0, 0, 0, 1), so w stays 1 and the full version agrees with the 3x4 one.
    ExpectNear(m.MultiplyPoint(Vector3::right()), {1.0f, 2.0f, 1.0f});
    // Directions skip the translation but keep the scale, so the length is 2.
    ExpectNear(m.MultiplyVector(Vector3::right()), {0.0f, 0.0f, -2.0f});
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward()), {3.0f, 2.0f, 3.0f});
    ExpectNear(m.GetPosition(), {1.0f, 2.0f, 3.0f}, 0.0f);

    // Columns are the images of the axes; fields are named row then column.
    EXPECT_EQ(m.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f));
    EXPECT_EQ(m.GetColumn(0), Vector4(0.0f, 0.0f, -2.0f, 0.0f));
    EXPECT_EQ(m.GetRow(3), Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m.m03, 1.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    // The flat index runs down the columns: row 0 of column 3 is 0 + 3 * 4 = 12.
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
}

TEST(Matrix4x4Test, TrsIsTranslateTimesRotateTimesScale) {
    for (const TrsCase& c : kTrsCases) {
        Quaternion q = Quaternion::Euler(c.euler);
        // Scale stands rightmost because it must act first; in another order, a non-uniform scale
        // would act along the wrong axes.
        Matrix4x4 composed = Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale);
        EXPECT_EQ(Matrix4x4::TRS(c.position, q, c.scale), composed);
    }
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, -2.0f, 3.0f}, {10.0f, 0.5f, -4.0f}};
    for (const TrsCase& c : kTrsCases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inverse = m.inverse();
        EXPECT_TRUE((m * inverse).isIdentity());
        EXPECT_TRUE((inverse * m).isIdentity());
        for (const Vector3& p : points) {
            // Each point passes through two rounded matrices, so the tolerance is wider than the
            // default.
            ExpectNear(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
        }
    }
    EXPECT_EQ(Matrix4x4::Translate({1.0f, 2.0f, 3.0f}).inverse(), Matrix4x4::Translate({-1.0f, -2.0f, -3.0f}));
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({2.0f, 4.0f, 8.0f})), Matrix4x4::Scale({0.5f, 0.25f, 0.125f}));
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // Flattening y makes the determinant 0, so no inverse exists. The result is the zero matrix,
    // not an exception or NaN, and a caller that cares has to test for it.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4().inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Test, RotationScaleAndDeterminantRecoverTrsParts) {
    for (const TrsCase& c : kTrsCases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        // Only x is ever negative in the table, which is where a mirror goes; the rotation is what remains.
        ExpectNear(m.lossyScale(), c.scale);
        // Rotation and translation leave volume alone, so the determinant is the product of the
        // scales; the mirrored row gives -2 * 1.5 * 4 = -12.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
        ExpectSameRotation(m.rotation(), q);
    }
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 projection = Matrix4x4::identity();
    // These two entries make w equal to z. The point (2, 4, 2) gets w = 2, and the divide halves
    // it to (1, 2, 1).
    projection.m32 = 1.0f;
    projection.m33 = 0.0f;
    ExpectNear(projection.MultiplyPoint({2.0f, 4.0f, 2.0f}), {1.0f, 2.0f, 1.0f});
    // The 3x4 version ignores the bottom row and does not divide, so it suits only matrices whose
    // bottom row is (0, 0, 0, 1).
    ExpectNear(projection.MultiplyPoint3x4({2.0f, 4.0f, 2.0f}), {2.0f, 4.0f, 2.0f});
    Vector4 homogeneous = projection * Vector4(2.0f, 4.0f, 2.0f, 1.0f);
    EXPECT_EQ(homogeneous, Vector4(2.0f, 4.0f, 2.0f, 2.0f));
}

TEST(Matrix4x4Test, RowsColumnsAndTranspose) {
    Matrix4x4 m;
    m.SetColumn(1, {1.0f, 2.0f, 3.0f, 4.0f});
    m.SetRow(2, {5.0f, 6.0f, 7.0f, 8.0f});
    // Column 1 and row 2 share a cell, and the row was written last, so 6 has replaced 3 there.
    EXPECT_EQ(m.GetColumn(1), Vector4(1.0f, 2.0f, 6.0f, 4.0f));
    EXPECT_EQ(m.transpose().GetColumn(2), Vector4(5.0f, 6.0f, 7.0f, 8.0f));
    EXPECT_EQ(Matrix4x4::Transpose(m).GetRow(1), m.GetColumn(1));
    EXPECT_EQ(Matrix4x4::identity() * m, m);
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

}  // namespace
}  // namespace corvane::platform
