/*
 * Holds a box's local centre and size, reports changes to them through ShapeChanged, and derives
 * the placed world geometry on demand.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace corvane::platform {

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderGeometry BoxCollider::ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                              const Vector3& lossyScale) const {
    ColliderGeometry geometry;
    geometry.kind = ShapeKind::Box;
    geometry.center = position + rotation * Vector3::Scale(center_, lossyScale);
    geometry.rotation = rotation;
    const Vector3 scaled = Vector3::Scale(size_, lossyScale);
    // fabs keeps half extents non-negative when the scale mirrors: size 2 under scale -3 gives 3.
    geometry.halfExtents = Vector3(std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)) * 0.5f;
    return geometry;
}

}  // namespace corvane::platform
