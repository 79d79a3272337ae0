#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

class Collider;
class Rigidbody;
class Transform;

// One hit of a query. A default hit has no collider; that is how buffers mark unused slots. The collider is
// held by reference, so a hit kept past the collider's destruction reports no collider, rigidbody or transform.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // Primitive colliders have no triangles: -1, and a zero texture coordinate.
    int triangleIndex = -1;
    Vector2 textureCoord;

    const Ref<Collider>& collider() const { return collider_; }
    void SetCollider(Ref<Collider> collider) { collider_ = std::move(collider); }
    // The collider's attached rigidbody, if any.
    Ref<Rigidbody> rigidbody() const;
    // The rigidbody's transform when the collider has one, else the collider's.
    Ref<Transform> transform() const;

private:
    Ref<Collider> collider_;
};

}  // namespace corvane::platform
