#pragma once

#include <btBulletDynamicsCommon.h>

namespace corvane::platform {

struct BodyEntry;
struct ColliderEntry;

// Whether the body is simulated (neither absent nor kinematic).
bool IsDynamic(const BodyEntry* body);

// The engine's rules for a pair of colliders: not on the same body, layers not ignored, and a rigidbody on
bool EligiblePair(const ColliderEntry& a, const ColliderEntry& b);

// Broad-phase pairs: exact for two single colliders; a body's children are filtered per shape pair by
// ChildShapesMayTouch.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Bullet's per child shape pair test of compound shapes: the layers of the two children's colliders.
bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1);

}  // namespace corvane::platform
