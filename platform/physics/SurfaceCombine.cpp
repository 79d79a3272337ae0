/*
 * Works out the friction and bounciness of a contact between two Bullet objects. SurfaceOf follows
 * each object's user pointer to a collider and its material, CombineRank turns the material's
 * modes into ranks, and Combine applies the higher rank to the two values. Nothing is cached
 * between calls.
 */
#include "platform/physics/SurfaceCombine.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldBullet.h"

namespace corvane::platform {

namespace {

// Combine modes are stored as ranks: Average 0, Minimum 1, Multiply 2, Maximum 3; the higher rank wins.
int CombineRank(PhysicMaterialCombine combine) {
    switch (combine) {
        case PhysicMaterialCombine::Average:
            return 0;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Maximum:
            return 3;
    }
    // Reached only by a value outside the enumerators, which is then treated as Average.
    return 0;
}

btScalar Combine(int rank, btScalar a, btScalar b) {
    switch (rank) {
        case 1:
            return std::min(a, b);
        case 2:
            return a * b;
        case 3:
            return std::max(a, b);
        default:
            return (a + b) * btScalar(0.5);
    }
}

// The friction, bounciness and combine ranks of a collider's physic material, or the default surface without one.
struct Surface {
    btScalar friction = 0.6f;
    btScalar bounciness = 0.0f;
    int frictionRank = 0;
    int bounceRank = 0;
};

// The user index says what the user pointer points to, so it must be checked before each cast. An
// object with neither tag, a body without children and a collider without a material all end up
// with the default surface.
Surface SurfaceOf(const btCollisionObject* object) {
    const Collider* collider = nullptr;
    if (object->getUserIndex() == kColliderTag) {
        collider = static_cast<const ColliderEntry*>(object->getUserPointer())->collider;
    } else if (object->getUserIndex() == kBodyTag) {
        const auto& children = static_cast<const BodyEntry*>(object->getUserPointer())->children;
        collider = children.empty() ? nullptr : children.front()->collider;
    }
    const PhysicMaterial* material = collider != nullptr ? collider->sharedMaterial().Get() : nullptr;
    if (material == nullptr) {
        return {};
    }
    return {material->dynamicFriction(), material->bounciness(), CombineRank(material->frictionCombine()),
            CombineRank(material->bounceCombine())};
}

}  // namespace

// Taking the larger rank makes the result independent of the order of a and b. Friction 0.6 with
// Average (0) against 0.2 with Minimum (1) gives rank 1, hence min(0.6, 0.2) = 0.2.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const Surface first = SurfaceOf(a);
    const Surface second = SurfaceOf(b);
    return Combine(std::max(first.frictionRank, second.frictionRank), first.friction, second.friction);
}

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const Surface first = SurfaceOf(a);
    const Surface second = SurfaceOf(b);
    return Combine(std::max(first.bounceRank, second.bounceRank), first.bounciness, second.bounciness);
}

}  // namespace corvane::platform
