#pragma once

#include "platform/physics/Collider.h"

namespace corvane::platform {

// A capsule along a local axis (direction 0 x, 1 y, 2 z): height is end to end, caps included; a height below
// twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Throws ArgumentOutOfRangeError outside 0..2.
    void SetDirection(int direction);

protected:
    ColliderGeometry ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& lossyScale) const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace corvane::platform
