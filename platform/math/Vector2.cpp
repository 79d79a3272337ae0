/*
 * Computes lengths, angles, steps and clamps for two-component vectors on top of the inline
 * arithmetic in the header. Tests that can be made on squared lengths come first, so the square
 * root is taken just when the length itself is needed. Damping is handed to the Vector3 version.
 * Apart from Normalize and the velocity argument of SmoothDamp, the operations leave their inputs
 * alone and return new values.
 */
#include "platform/math/Vector2.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace corvane::platform {

float& Vector2::operator[](std::size_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Invalid Vector2 index!");
    }
}

float Vector2::operator[](std::size_t index) const {
    // Reuses the non-const overload and its range check. Without the cast this would call itself
    // for ever; returning by value keeps the const object unmodified.
    return const_cast<Vector2&>(*this)[index];
}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    Vector2 v = *this;
    v.Normalize();
    return v;
}

void Vector2::Normalize() {
    float mag = magnitude();
    // Shorter vectors have no dependable direction and become zero instead of being divided by a
    // tiny length. (3, 4) has length 5 and becomes (0.6, 0.8).
    if (mag > kEpsilon) {
        *this = *this / mag;
    } else {
        *this = zero();
    }
}

Vector2 Vector2::positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity};
}

Vector2 Vector2::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    float toX = target.x - current.x;
    float toY = target.y - current.y;
    float sqDist = toX * toX + toY * toY;
    // The zero test prevents 0 / 0 below. The sign test matters because squaring would hide a
    // negative step, which is meant to fall through and move away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    float dist = std::sqrt(sqDist);
    return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta};
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Same scheme as Vector3::SmoothDamp with z left out.
    Vector3 velocity{currentVelocity.x, currentVelocity.y, 0.0f};
    Vector3 result = Vector3::SmoothDamp({current.x, current.y, 0.0f}, {target.x, target.y, 0.0f}, velocity, smoothTime,
                                         maxSpeed, deltaTime);
    // Only x and y go back to the caller; z starts at zero for position, target and velocity, so
    // it stays zero and adds nothing to the speed limit.
    currentVelocity = {velocity.x, velocity.y};
    return {result.x, result.y};
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        float mag = std::sqrt(sqrMag);
        return {vector.x / mag * maxLength, vector.y / mag * maxLength};
    }
    return vector;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // inNormal must have unit length. (1, -1) against (0, 1) gives factor 2 and the result (1, 1).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) {
        return 0.0f;
    }
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float unsignedAngle = Angle(from, to);
    // The z of the 3D cross product gives the turning side: (1, 0) to (0, 1) yields 1, so +90;
    // swapped, it yields -90.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

}  // namespace corvane::platform
