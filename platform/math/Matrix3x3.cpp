/*
 * Converts rotations between quaternions, 3x3 matrices and Euler angles in radians, and builds a
 * vector perpendicular to a given one. FromQuaternion and ToQuaternion use matching sign
 * conventions, so a change to one needs the same change in the other. ToEulerRadians reads the
 * angles straight from the matrix and passes each through SanitizeRadians.
 */
#include "platform/math/Matrix3x3.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace corvane::platform {

namespace {

// Adds or removes a single turn, enough for angles from asin and atan2. -PI/2 becomes 3PI/2, while
// values just below zero stay, so rounding noise around 0 does not jump to almost a full turn.
float SanitizeRadians(float angle) {
    constexpr float kNegativeFlip = -0.0001f;
    constexpr float kPositiveFlip = Mathf::PI * 2.0f - 0.0001f;
    if (angle < kNegativeFlip) {
        return angle + Mathf::PI * 2.0f;
    }
    if (angle > kPositiveFlip) {
        return angle - Mathf::PI * 2.0f;
    }
    return angle;
}

}  // namespace

// Expects a unit vector. Drops x or z and rotates the remaining pair by a quarter turn; the branch
// ensures that pair is long enough to divide by. (0, 0, 1) gives (0, -1, 0).
Vector3 OrthoNormalVector(const Vector3& n) {
    constexpr float kOneOverSqrt2 = 0.70710678f;
    if (std::fabs(n.z) > kOneOverSqrt2) {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return {0.0f, -n.z * k, n.y * k};
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return {-n.y * k, n.x * k, 0.0f};
}

// Expects a unit quaternion, as nothing is normalised here. A quarter turn about z has z = w =
// 0.7071, so zz and wz are 1 and the first column becomes (0, 1, 0): x turns into y.
Matrix3x3 Matrix3x3::FromQuaternion(const Quaternion& q) {
    float x = q.x * 2.0f;
    float y = q.y * 2.0f;
    float z = q.z * 2.0f;
    float xx = q.x * x;
    float yy = q.y * y;
    float zz = q.z * z;
    float xy = q.x * y;
    float xz = q.x * z;
    float yz = q.y * z;
    float wx = q.w * x;
    float wy = q.w * y;
    float wz = q.w * z;
    Matrix3x3 r{};
    r.m[0][0] = 1.0f - (yy + zz);
    r.m[1][0] = xy + wz;
    r.m[2][0] = xz - wy;
    r.m[0][1] = xy - wz;
    r.m[1][1] = 1.0f - (xx + zz);
    r.m[2][1] = yz + wx;
    r.m[0][2] = xz + wy;
    r.m[1][2] = yz - wx;
    r.m[2][2] = 1.0f - (xx + yy);
    return r;
}

Matrix3x3 Matrix3x3::FromColumns(const Vector3& column0, const Vector3& column1, const Vector3& column2) {
    Matrix3x3 r{};
    const Vector3* columns[3] = {&column0, &column1, &column2};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = columns[c]->x;
        r.m[1][c] = columns[c]->y;
        r.m[2][c] = columns[c]->z;
    }
    return r;
}

Quaternion Matrix3x3::ToQuaternion() const {
    Quaternion q;
    float trace = m[0][0] + m[1][1] + m[2][2];
    // A positive trace means w is at least one half, so dividing by the root is well conditioned.
    if (trace > 0.0f) {
        float root = std::sqrt(trace + 1.0f);
        q.w = 0.5f * root;
        root = 0.5f / root;
        q.x = (m[2][1] - m[1][2]) * root;
        q.y = (m[0][2] - m[2][0]) * root;
        q.z = (m[1][0] - m[0][1]) * root;
    } else {
        // Cyclic successor of each axis; this order keeps the sign of the w term right for
        // whichever axis is chosen.
        constexpr int kNext[3] = {1, 2, 0};
        int i = 0;
        if (m[1][1] > m[0][0]) {
            i = 1;
        }
        // Compares with the winner so far, so i ends at the largest diagonal entry and its
        // component is the largest of x, y and z. For a half turn about x the diagonal is 1, -1,
        // -1, the root is 2, x is 1 and w is 0.
        if (m[2][2] > m[i][i]) {
            i = 2;
        }
        int j = kNext[i];
        int k = kNext[j];
        float root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0f);
        float* components[3] = {&q.x, &q.y, &q.z};
        *components[i] = 0.5f * root;
        root = 0.5f / root;
        q.w = (m[k][j] - m[j][k]) * root;
        *components[j] = (m[j][i] + m[i][j]) * root;
        *components[k] = (m[k][i] + m[i][k]) * root;
    }
    // Removes the length error left by rounding or by a matrix that is not quite orthonormal.
    return Quaternion::Normalize(q);
}

Vector3 Matrix3x3::ToEulerRadians() const {
    Vector3 v;
    // Near ±1 the cosine of x approaches zero and both atan2 calls below would work on vanishing
    // arguments, so beyond about 87.4 degrees of pitch the fixed cases take over.
    if (m[1][2] < 0.999f) {
        if (m[1][2] > -0.999f) {
            v.x = std::asin(-m[1][2]);
            v.y = std::atan2(m[0][2], m[2][2]);
            v.z = std::atan2(m[1][0], m[1][1]);
        } else {
            // Looking straight down: only y - z is defined; put it all in y.
            v.x = Mathf::PI * 0.5f;
            v.y = std::atan2(m[0][1], m[0][0]);
            v.z = 0.0f;
        }
    } else {
        // Looking straight up: only y + z is defined; put it all in y.
        v.x = -Mathf::PI * 0.5f;
        v.y = std::atan2(-m[0][1], m[0][0]);
        v.z = 0.0f;
    }
    // The wrap applies to the fixed cases too: straight up, -PI/2, is returned as 3PI/2.
    return {SanitizeRadians(v.x), SanitizeRadians(v.y), SanitizeRadians(v.z)};
}

}  // namespace corvane::platform
