#pragma once

#include <cstddef>

#include "platform/math/Vector3.h"

namespace corvane::platform {

// The engine's rotation: unit quaternion, left-handed, Euler angles in degrees applied Z, then X, then Y.
struct Quaternion {
    // Two rotations are equal when their dot product exceeds 1 - kEpsilon.
    static constexpr float kEpsilon = 0.000001f;

    float x;
    float y;
    float z;
    float w;

    // Zero-initialised, as the engine's default value (not the identity).
    constexpr Quaternion() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    // Index 0..3 for x, y, z, w; any other index throws std::out_of_range.
    float& operator[](std::size_t index);
    float operator[](std::size_t index) const;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Each component in [0, 360), except values just below zero, which the engine leaves negative.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler);
    Quaternion normalized() const;
    void Normalize();
    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }
    void SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up());
    // Angle in degrees; for a rotation of (almost) nothing the axis is (+inf, +inf, +inf) and the angle 0.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // Degrees; rotates z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler);
    // Degrees; a (near) zero axis gives the identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The rotation that takes +z to forward with +y as close to upwards as possible. A zero forward gives the
    // identity (callers log it); an upwards parallel to forward falls back to the shortest turn from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& rotation) {
        return {-rotation.x, -rotation.y, -rotation.z, rotation.w};
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, 0 to 180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // A (near) zero quaternion normalises to the identity.
    static Quaternion Normalize(const Quaternion& q);
};

// Applies rhs first, then lhs.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

constexpr Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    float x = rotation.x * 2.0f;
    float y = rotation.y * 2.0f;
    float z = rotation.z * 2.0f;
    float xx = rotation.x * x;
    float yy = rotation.y * y;
    float zz = rotation.z * z;
    float xy = rotation.x * y;
    float xz = rotation.x * z;
    float yz = rotation.y * z;
    float wx = rotation.w * x;
    float wy = rotation.w * y;
    float wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

// The engine's rule: q and -q (same rotation) compare unequal.
constexpr bool operator==(const Quaternion& lhs, const Quaternion& rhs) {
    return Quaternion::Dot(lhs, rhs) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& lhs, const Quaternion& rhs) {
    return !(lhs == rhs);
}

}  // namespace corvane::platform
