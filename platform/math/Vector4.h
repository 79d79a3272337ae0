/*
 * Provides four-component float arithmetic as a plain value type, with the simple operations
 * inline and the rest defined out of line. Compound operators modify the object and return it for
 * chaining, while free operators build new values. The conversions to and from Vector3 are
 * implicit and declared on this side alone. They make an expression that adds a Vector4 to a
 * Vector3 ambiguous, because either operand could be converted, so one side must be converted
 * explicitly.
 */
#pragma once

#include <cstddef>

#include "platform/math/Vector3.h"

namespace corvane::platform {

// The engine's 4D vector (homogeneous points, matrix columns and rows). Converts to and from Vector3 both ways,
// dropping or zeroing w, as the engine's implicit conversions do.
struct Vector4 {
    // Length at or below which Normalize gives zero; its square, 1e-10, is the limit for equality.
    static constexpr float kEpsilon = 0.00001f;

    float x;
    float y;
    float z;
    float w;

    constexpr Vector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z), w(0.0f) {}
    // w becomes 0, which in homogeneous coordinates marks a direction that translation does not
    // move. For a point, build the vector with w = 1 through the four-argument constructor.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT(google-explicit-constructor)
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Do the
    // perspective division first where it is needed.
    constexpr operator Vector3() const { return {x, y, z}; }                  // NOLINT(google-explicit-constructor)

    // Index 0..3 for x, y, z, w; any other index throws std::out_of_range.
    float& operator[](std::size_t index);
    float operator[](std::size_t index) const;

    // Includes w, so a point (3, 4, 0, 1) gives 26, while its Vector3 form gives 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const;
    Vector4 normalized() const;
    void Normalize();
    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    constexpr Vector4& operator+=(const Vector4& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    // Divides w as well, so dividing a homogeneous point by its own w leaves w at 1. Pass a copy's
    // value, as here: d is taken by value and stays fixed while w changes.
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static Vector4 positiveInfinity();
    static Vector4 negativeInfinity();

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Magnitude(const Vector4& v);
    static constexpr float SqrMagnitude(const Vector4& v) { return v.sqrMagnitude(); }
    static float Distance(const Vector4& a, const Vector4& b);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Normalize(const Vector4& value);
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // t is used as given, so values outside 0 to 1 extrapolate; Lerp clamps it first. w is blended
    // too: between w = 0 and w = 1, t = 0.5 gives 0.5.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Project(const Vector4& a, const Vector4& b);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}

// Equal when the squared distance is below kEpsilon squared.
constexpr bool operator==(const Vector4& lhs, const Vector4& rhs) {
    // The four differences share one tolerance: 0.000006 in two components sums to 7.2e-11 and
    // counts as equal, but in three it sums to 1.08e-10 and does not.
    float dx = lhs.x - rhs.x;
    float dy = lhs.y - rhs.y;
    float dz = lhs.z - rhs.z;
    float dw = lhs.w - rhs.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < Vector4::kEpsilon * Vector4::kEpsilon;
}
// Defined through ==, so the two stay opposites, and a vector with a NaN component is unequal even
// to itself.
constexpr bool operator!=(const Vector4& lhs, const Vector4& rhs) {
    return !(lhs == rhs);
}

}  // namespace corvane::platform
