/*
 * Keeps a capsule's local dimensions and turns them into a world-space core segment plus radius.
 * Setters store first and then call ShapeChanged, so a listener reads the new values.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Errors.h"

namespace corvane::platform {

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Checked before storing, so a rejected value leaves the capsule unchanged and direction_
    // stays a valid index into lossyScale.
    if (direction < 0 || direction > 2) {
        throw ArgumentOutOfRangeError("direction", "A capsule's direction is 0 (x), 1 (y) or 2 (z)");
    }
    direction_ = direction;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                                  const Vector3& lossyScale) const {
    ColliderGeometry geometry;
    geometry.kind = ShapeKind::Capsule;
    geometry.center = position + rotation * Vector3::Scale(center_, lossyScale);
    geometry.rotation = rotation;
    geometry.axis = direction_;
    const auto axis = static_cast<std::size_t>(direction_);
    const float across = std::max(std::fabs(lossyScale[(axis + 1) % 3]), std::fabs(lossyScale[(axis + 2) % 3]));
    geometry.radius = std::fabs(radius_) * across;
    const float height = std::fabs(height_) * std::fabs(lossyScale[axis]);
    // The caps take their length out of the height. Radius 0.5 and height 2 along y under scale
    // (3, 1, 1) give radius 1.5 and 1 - 1.5, clamped to 0: a sphere.
    geometry.halfSegment = std::max(0.0f, height * 0.5f - geometry.radius);
    return geometry;
}

}  // namespace corvane::platform
