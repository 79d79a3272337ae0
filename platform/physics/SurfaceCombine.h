#pragma once

#include <btBulletDynamicsCommon.h>

namespace corvane::platform {

class Collider;

// The surface of a collider's Bullet object: friction, bounciness and their combine modes from its physic
// material, or the default surface without one.
void ApplySurface(btCollisionObject& object, const Collider* collider);

// Bullet's callbacks that combine the surfaces of two touching objects by the stronger of their modes.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b);
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b);

}  // namespace corvane::platform
