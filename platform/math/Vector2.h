/*
 * Provides two-component float arithmetic as a plain value type. Simple operations are inline and
 * usable in constant expressions, while those that need a square root, Mathf or an exception are
 * defined out of line. Member operators change the object in place, and the free operators return
 * a new value. Both conversions to and from Vector3 are declared here, so this header depends on
 * Vector3.h and not the other way round.
 */
#pragma once

#include <cstddef>

#include "platform/math/Vector3.h"

namespace corvane::platform {

// The engine's 2D vector. Converts to and from Vector3 both ways (dropping or zeroing z), as the engine's implicit
// conversions do; mixing the two in one operator is ambiguous there too.
struct Vector2 {
    // A length threshold: Normalize turns anything this short or shorter into zero, and equality
    // compares squared distance with its square.
    static constexpr float kEpsilon = 0.00001f;
    // Lower limit for the product of two lengths in Angle, which is why it is far smaller than
    // kEpsilon.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x;
    float y;

    constexpr Vector2() : x(0.0f), y(0.0f) {}
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    // Being implicit, this lets a Vector3 be passed wherever a Vector2 is expected. The trip is
    // lossy: (1, 2, 3) becomes (1, 2) and converts back to (1, 2, 0).
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}      // NOLINT(google-explicit-constructor)
    constexpr operator Vector3() const { return {x, y, 0.0f}; }  // NOLINT(google-explicit-constructor)

    // Index 0, 1 for x, y; any other index throws std::out_of_range.
    float& operator[](std::size_t index);
    float operator[](std::size_t index) const;

    // Enough for comparing lengths without a square root, as long as the limit is squared too: (3,
    // 4) gives 25, to be compared with 5 * 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    Vector2 normalized() const;
    void Normalize();
    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }
    // Changes this vector, unlike the static two-argument Scale, which returns the product.
    void Scale(const Vector2& scale) {
        x *= scale.x;
        y *= scale.y;
    }

    constexpr Vector2& operator+=(const Vector2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    // A zero d is not caught: components become infinite, or NaN where they were zero.
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    // The constants are functions because a constexpr data member of type Vector2 cannot be
    // defined inside the struct, where the type is still incomplete.
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
    static Vector2 positiveInfinity();
    static Vector2 negativeInfinity();

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static constexpr float SqrMagnitude(const Vector2& v) { return v.sqrMagnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    // The vector turned a quarter counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& inDirection) { return {-inDirection.y, inDirection.x}; }

    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // t outside 0 to 1 extrapolates: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // currentVelocity carries the motion from one call to the next, so the caller must keep one
    // variable per damped value and pass it back unchanged.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is (almost) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
// Multiplies component by component; use Dot for the scalar product.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}

// Equal when the squared distance is below kEpsilon squared.
constexpr bool operator==(const Vector2& lhs, const Vector2& rhs) {
    // A difference of 0.000008 in x alone gives 6.4e-11, below 1e-10, so the vectors are equal;
    // the same difference in both x and y gives 1.28e-10, so they are not. Equality is therefore
    // not transitive, which rules it out as a key comparison for hashing.
    float dx = lhs.x - rhs.x;
    float dy = lhs.y - rhs.y;
    return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(const Vector2& lhs, const Vector2& rhs) {
    return !(lhs == rhs);
}

}  // namespace corvane::platform
