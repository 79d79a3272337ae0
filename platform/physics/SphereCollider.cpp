/*
 * Holds a sphere in local space and turns it into world geometry for a given pose. Both setters
 * end in ShapeChanged, so a new centre or radius is always announced to the base class.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace corvane::platform {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderGeometry SphereCollider::ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                                 const Vector3& lossyScale) const {
    ColliderGeometry geometry;
    geometry.kind = ShapeKind::Sphere;
    geometry.center = position + rotation * Vector3::Scale(center_, lossyScale);
    geometry.rotation = rotation;
    const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    // A mirrored scale or a negative radius still gives a radius of at least zero: 0.5 under scale
    // (1, -3, 2) becomes 0.5 * 3 = 1.5.
    geometry.radius = std::fabs(radius_) * scale;
    return geometry;
}

}  // namespace corvane::platform
