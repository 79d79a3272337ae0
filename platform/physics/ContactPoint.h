#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

class Collider;

// A point where two colliders touch, as seen by one of them: the normal points from the other collider
// towards this one; separation is negative while they overlap.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;

    Ref<Collider> thisCollider() const { return thisCollider_; }
    Ref<Collider> otherCollider() const { return otherCollider_; }
    void SetColliders(Ref<Collider> thisCollider, Ref<Collider> otherCollider) {
        thisCollider_ = std::move(thisCollider);
        otherCollider_ = std::move(otherCollider);
    }

private:
    Ref<Collider> thisCollider_;
    Ref<Collider> otherCollider_;
};

}  // namespace corvane::platform
