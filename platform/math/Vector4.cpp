/*
 * Implements the four-component operations that need a square root, Mathf or a range check. They
 * treat w like the other components, so lengths, distances and steps are measured in all four
 * dimensions. Normalising runs through one static function, which the member forms call.
 */
#include "platform/math/Vector4.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace corvane::platform {

float& Vector4::operator[](std::size_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Vector4 index!");
    }
}

float Vector4::operator[](std::size_t index) const {
    // The cast selects the non-const overload, so the index check exists once; the returned copy
    // cannot alter this object.
    return const_cast<Vector4&>(*this)[index];
}

float Vector4::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector4 Vector4::normalized() const {
    return Normalize(*this);
}

void Vector4::Normalize() {
    *this = Normalize(*this);
}

Vector4 Vector4::positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}

Vector4 Vector4::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float Vector4::Magnitude(const Vector4& v) {
    return v.magnitude();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}

Vector4 Vector4::Normalize(const Vector4& value) {
    float mag = value.magnitude();
    // At or below this length the result is zero, which avoids dividing by almost nothing.
    if (mag > kEpsilon) {
        return value / mag;
    }
    return zero();
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 toVector = target - current;
    float sqDist = toVector.sqrMagnitude();
    // Returns the target itself when it is within reach, and guards the division below against a
    // zero distance. A negative step goes past this test and leads away from the target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toVector / std::sqrt(sqDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    float sqrMag = Dot(b, b);
    // Guards the division; b may have any other length, since dividing by its square cancels it.
    if (sqrMag < Mathf::Epsilon) {
        return zero();
    }
    return b * (Dot(a, b) / sqrMag);
}

}  // namespace corvane::platform
