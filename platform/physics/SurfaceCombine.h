#pragma once

#include <btBulletDynamicsCommon.h>

namespace corvane::platform {

// Bullet's callbacks that combine the surfaces of two touching objects by the stronger of their modes. Each side's
// surface is read from its physic material when the contact is made (a body's from its first collider), so a
// step pays only for the contacts it makes, and a material changed between steps holds from the next one.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b);
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b);

}  // namespace corvane::platform
