#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// A 3x3 rotation (or rotation-and-scale) matrix; the bridge between quaternions, Euler angles and 4x4 matrices.
// m[row][column].
struct Matrix3x3 {
    float m[3][3];

    static Matrix3x3 FromQuaternion(const Quaternion& q);
    // Columns are the images of +x, +y and +z.
    static Matrix3x3 FromColumns(const Vector3& column0, const Vector3& column1, const Vector3& column2);
    Vector3 GetColumn(int index) const { return {m[0][index], m[1][index], m[2][index]}; }

    // Expects an orthonormal matrix; the result is normalised.
    Quaternion ToQuaternion() const;
    // Radians in the engine's Z-X-Y order, each in [-0.0001, 2pi - 0.0001].
    Vector3 ToEulerRadians() const;
};

// A unit vector perpendicular to the unit vector n; fixed choice, so results are repeatable.
Vector3 OrthoNormalVector(const Vector3& n);

}  // namespace corvane::platform
