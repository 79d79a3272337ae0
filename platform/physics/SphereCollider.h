#pragma once

#include "platform/physics/Collider.h"

namespace corvane::platform {

// A sphere given by its local centre and radius; the radius scales with the largest axis of the transform.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ColliderGeometry ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& lossyScale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace corvane::platform
