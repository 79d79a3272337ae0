/*
 * Implements element access, inversion, composition and decomposition for a 4x4 matrix of sixteen
 * named fields. Indexed access goes through one table of member pointers, which turns a row and
 * column, or a flat index, into a field after a range check; the row and column helpers, the
 * matrix product and the comparison build on it, while the determinant, inverse and point
 * transforms read the fields directly. TRS composes position, rotation and scale; rotation and
 * lossyScale take a matrix apart again and must treat mirrored matrices alike for their results to
 * fit together.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Matrix3x3.h"

namespace corvane::platform {

namespace {

using Field = float Matrix4x4::*;

// Column-major order of the named fields.
constexpr Field kFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Row and column are checked separately because a bad pair can still land inside the table: row 4,
// column 0 would give index 4, which is m01. Row 1, column 3 gives 1 + 3 * 4 = 13, which is m13.
Field FieldAt(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        throw std::out_of_range("Invalid matrix index!");
    }
    return kFields[row + column * 4];
}

Field FieldAt(int index) {
    if (index < 0 || index > 15) {
        throw std::out_of_range("Invalid matrix index!");
    }
    return kFields[index];
}

}  // namespace

float& Matrix4x4::operator()(int row, int column) {
    return this->*FieldAt(row, column);
}
float Matrix4x4::operator()(int row, int column) const {
    return this->*FieldAt(row, column);
}
float& Matrix4x4::operator[](int index) {
    return this->*FieldAt(index);
}
float Matrix4x4::operator[](int index) const {
    return this->*FieldAt(index);
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

// An index outside 0..3 throws on the first write, so the matrix is then left unchanged.
void Matrix4x4::SetColumn(int index, const Vector4& column) {
    Matrix4x4& m = *this;
    m(0, index) = column.x;
    m(1, index) = column.y;
    m(2, index) = column.z;
    m(3, index) = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    Matrix4x4& m = *this;
    m(index, 0) = row.x;
    m(index, 1) = row.y;
    m(index, 2) = row.z;
    m(index, 3) = row.w;
}

Matrix4x4 Matrix4x4::transpose() const {
    // The constructor takes columns, so handing it the rows swaps the two.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

// Pairs each 2x2 minor of the top two rows (s) with the complementary minor of the bottom two (c).
// inverse repeats these formulas because it also needs the single minors, so keep both in step.
float Matrix4x4::determinant() const {
    float s0 = m00 * m11 - m10 * m01;
    float s1 = m00 * m12 - m10 * m02;
    float s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02;
    float s4 = m01 * m13 - m11 * m03;
    float s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23;
    float c4 = m21 * m33 - m31 * m23;
    float c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23;
    float c1 = m20 * m32 - m30 * m22;
    float c0 = m20 * m31 - m30 * m21;
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Laplace expansion over 2x2 minors of the top two and bottom two rows.
    float s0 = m00 * m11 - m10 * m01;
    float s1 = m00 * m12 - m10 * m02;
    float s2 = m00 * m13 - m10 * m03;
    float s3 = m01 * m12 - m11 * m02;
    float s4 = m01 * m13 - m11 * m03;
    float s5 = m02 * m13 - m12 * m03;
    float c5 = m22 * m33 - m32 * m23;
    float c4 = m21 * m33 - m31 * m23;
    float c3 = m21 * m32 - m31 * m22;
    float c2 = m20 * m33 - m30 * m23;
    float c1 = m20 * m32 - m30 * m22;
    float c0 = m20 * m31 - m30 * m21;
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Tested before the division, so a zero, infinite or NaN determinant never reaches the entries
    // below.
    if (det == 0.0f || !std::isfinite(det)) {
        return zero();
    }
    float inv = 1.0f / det;
    Matrix4x4 r;
    // Each entry is the cofactor of the transposed position times 1 / det. For Scale(2, 4, 5), s0
    // = 8 and c5 = 5 give det = 40, and m00 becomes 4 * 5 / 40 = 0.5.
    r.m00 = (m11 * c5 - m12 * c4 + m13 * c3) * inv;
    r.m01 = (-m01 * c5 + m02 * c4 - m03 * c3) * inv;
    r.m02 = (m31 * s5 - m32 * s4 + m33 * s3) * inv;
    r.m03 = (-m21 * s5 + m22 * s4 - m23 * s3) * inv;
    r.m10 = (-m10 * c5 + m12 * c2 - m13 * c1) * inv;
    r.m11 = (m00 * c5 - m02 * c2 + m03 * c1) * inv;
    r.m12 = (-m30 * s5 + m32 * s2 - m33 * s1) * inv;
    r.m13 = (m20 * s5 - m22 * s2 + m23 * s1) * inv;
    r.m20 = (m10 * c4 - m11 * c2 + m13 * c0) * inv;
    r.m21 = (-m00 * c4 + m01 * c2 - m03 * c0) * inv;
    r.m22 = (m30 * s4 - m31 * s2 + m33 * s0) * inv;
    r.m23 = (-m20 * s4 + m21 * s2 - m23 * s0) * inv;
    r.m30 = (-m10 * c3 + m11 * c1 - m12 * c0) * inv;
    r.m31 = (m00 * c3 - m01 * c1 + m02 * c0) * inv;
    r.m32 = (-m30 * s3 + m31 * s1 - m32 * s0) * inv;
    r.m33 = (m20 * s3 - m21 * s1 + m22 * s0) * inv;
    return r;
}

bool Matrix4x4::isIdentity() const {
    return *this == identity();
}

Quaternion Matrix4x4::rotation() const {
    Vector3 x{m00, m10, m20};
    Vector3 y{m01, m11, m21};
    Vector3 z{m02, m12, m22};
    // For Scale(1, -1, 1) the triple product is -1, so x flips and the result is half a turn about
    // z; combined with lossyScale's (-1, 1, 1) that rebuilds the same matrix.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) {
        // A mirror is not a rotation: take it out of x, as lossyScale reports it.
        x = -x;
    }
    Vector3::OrthoNormalize(x, y, z);
    return Matrix3x3::FromColumns(x, y, z).ToQuaternion();
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 x{m00, m10, m20};
    Vector3 y{m01, m11, m21};
    Vector3 z{m02, m12, m22};
    Vector3 scale{x.magnitude(), y.magnitude(), z.magnitude()};
    // Lengths carry no sign, and the triple product tells only that an odd number of axes is
    // flipped, not which. Scale(2, -3, 4) therefore reads back as (-2, 3, 4), and two negative
    // factors read back as positive.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) {
        scale.x = -scale.x;
    }
    return scale;
}

void Matrix4x4::SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    *this = TRS(pos, q, s);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector3 r{m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
              m20 * point.x + m21 * point.y + m22 * point.z + m23};
    // With a bottom row of (0, 0, 0, 1), as TRS produces, w is 1 and the result equals that of
    // MultiplyPoint3x4.
    float w = m30 * point.x + m31 * point.y + m32 * point.z + m33;
    w = 1.0f / w;
    return {r.x * w, r.y * w, r.z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

// Leaves out the fourth column, so translation does not affect directions and offsets.
Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
    Matrix3x3 r = Matrix3x3::FromQuaternion(q);
    Matrix4x4 m;
    // R * S scales whole columns, so each column of r takes one component of s. The first three
    // fields of the bottom row are not set here and rely on the zeroing default constructor.
    m.m00 = r.m[0][0] * s.x;
    m.m10 = r.m[1][0] * s.x;
    m.m20 = r.m[2][0] * s.x;
    m.m01 = r.m[0][1] * s.y;
    m.m11 = r.m[1][1] * s.y;
    m.m21 = r.m[2][1] * s.y;
    m.m02 = r.m[0][2] * s.z;
    m.m12 = r.m[1][2] * s.z;
    m.m22 = r.m[2][2] * s.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 m;
    m.m00 = vector.x;
    m.m11 = vector.y;
    m.m22 = vector.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    Matrix4x4 m = identity();
    m.m03 = vector.x;
    m.m13 = vector.y;
    m.m23 = vector.z;
    return m;
}

// The product applies rhs to a point first: Translate(1, 0, 0) * Scale(2, 2, 2) sends x = 1 to 3,
// the reverse order sends it to 4.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = lhs(row, 0) * rhs(0, column) + lhs(row, 1) * rhs(1, column) +
                             lhs(row, 2) * rhs(2, column) + lhs(row, 3) * rhs(3, column);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& lhs, const Vector4& vector) {
    return {lhs.m00 * vector.x + lhs.m01 * vector.y + lhs.m02 * vector.z + lhs.m03 * vector.w,
            lhs.m10 * vector.x + lhs.m11 * vector.y + lhs.m12 * vector.z + lhs.m13 * vector.w,
            lhs.m20 * vector.x + lhs.m21 * vector.y + lhs.m22 * vector.z + lhs.m23 * vector.w,
            lhs.m30 * vector.x + lhs.m31 * vector.y + lhs.m32 * vector.z + lhs.m33 * vector.w};
}

bool operator==(const Matrix4x4& lhs, const Matrix4x4& rhs) {
    for (int column = 0; column < 4; ++column) {
        // isIdentity also compares through here, so it accepts a matrix that is only nearly the
        // identity.
        if (lhs.GetColumn(column) != rhs.GetColumn(column)) {
            return false;
        }
    }
    return true;
}

}  // namespace corvane::platform
