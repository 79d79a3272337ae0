#include "platform/physics/SurfaceCombine.h"

#include <algorithm>

#include "platform/physics/Collider.h"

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

}  // namespace

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(std::max(a->getUserIndex2(), b->getUserIndex2()), a->getFriction(), b->getFriction());
}

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return Combine(std::max(a->getUserIndex3(), b->getUserIndex3()), a->getRestitution(), b->getRestitution());
}

void ApplySurface(btCollisionObject& object, const Collider* collider) {
    const PhysicMaterial* material = collider != nullptr ? collider->sharedMaterial().Get() : nullptr;
    if (material != nullptr) {
        object.setFriction(material->dynamicFriction());
        object.setRestitution(material->bounciness());
        object.setUserIndex2(CombineRank(material->frictionCombine()));
        object.setUserIndex3(CombineRank(material->bounceCombine()));
    } else {
        object.setFriction(0.6f);
        object.setRestitution(0.0f);
        object.setUserIndex2(0);
        object.setUserIndex3(0);
    }
}

}  // namespace corvane::platform
