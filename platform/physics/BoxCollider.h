#pragma once

#include "platform/physics/Collider.h"

namespace corvane::platform {

// A box given by its centre and full edge lengths in the transform's local space.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    ColliderGeometry ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& lossyScale) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace corvane::platform
