#pragma once

#include "platform/math/Vector3.h"

namespace corvane::platform {

// A half-line from origin along a unit direction. The direction is normalised on construction and on set; a zero
// direction stays zero.
class Ray {
public:
    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction);

    constexpr const Vector3& origin() const { return origin_; }
    constexpr const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& value) { origin_ = value; }
    void SetDirection(const Vector3& value) { direction_ = value.normalized(); }

    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace corvane::platform
