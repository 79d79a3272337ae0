#pragma once

// The Bullet side of the physics world, shared by the files that implement PhysicsWorld (and the rigidbody):
// conversions, the tags that tell a collider's own object from a body, the query tree's volumes and visitors,
// and the Bullet objects themselves.

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/physics/PairRules.h"
#include "platform/physics/PhysicsWorld.h"

namespace corvane::platform {

// btCollisionObject::getUserIndex() of the objects the world creates.
constexpr int kColliderTag = 1;  // the user pointer is a ColliderEntry
constexpr int kBodyTag = 2;      // the user pointer is a BodyEntry

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
inline btTransform PoseOf(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

inline const Transform& TransformOf(const GameObject& object) {
    return static_cast<const Transform&>(*object.Components().front());
}

inline btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBt(bounds.min()), ToBt(bounds.max()));
}

// Tree leaves are a little larger than their shapes so that rounding never hides a grazing hit.
inline btDbvtVolume LeafVolumeOf(const Bounds& bounds) {
    Bounds grown = bounds;
    grown.Expand(2e-3f + 2e-5f * bounds.size().magnitude());
    return VolumeOf(grown);
}

// Which collider a Bullet contact side stands for: an own object is one collider, a body's compound child is
// found by its index.
inline ColliderEntry* EntryAt(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderTag) {
        return static_cast<ColliderEntry*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kBodyTag) {
        auto* body = static_cast<BodyEntry*>(object->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size())) {
            return body->children[static_cast<std::size_t>(childIndex)];
        }
    }
    return nullptr;
}

// Tree visitors: every leaf is a ColliderEntry.
struct LeafCollector : btDbvt::ICollide {
    std::vector<const ColliderEntry*>* found = nullptr;
    void Process(const btDbvtNode* leaf) override { found->push_back(static_cast<const ColliderEntry*>(leaf->data)); }
};

template <class Visit>
struct LeafVisitor : btDbvt::ICollide {
    explicit LeafVisitor(Visit& visit) : visit(visit) {}
    Visit& visit;
    void Process(const btDbvtNode* leaf) override { visit(*static_cast<const ColliderEntry*>(leaf->data)); }
};

// Bullet's dynamics world, and the tree of every collider's bounds that the queries walk.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btDbvt queryTree;

    // Visits the leaves whose boxes, grown by `grow`, the segment from origin along direction crosses.
    template <class Visit>
    void Sweep(const Vector3& origin, const Vector3& direction, float maxDistance, float grow, Visit visit) const {
        if (queryTree.m_root == nullptr) {
            return;
        }
        // An unbounded ray is cut where it leaves the tree's box.
        const btDbvtVolume& all = queryTree.m_root->volume;
        const float reach = (ToBt(origin) - all.Center()).length() + all.Extents().length() + grow + 1.0f;
        const float length = std::min(maxDistance, reach);
        if (!(length > 0.0f)) {
            return;
        }
        const btVector3 from = ToBt(origin);
        const btVector3 to = ToBt(origin + direction * length);
        btVector3 rayDirection = to - from;
        rayDirection.normalize();
        btVector3 inverse;
        inverse[0] = rayDirection[0] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[0];
        inverse[1] = rayDirection[1] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[1];
        inverse[2] = rayDirection[2] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[2];
        unsigned int signs[3] = {inverse[0] < 0.0, inverse[1] < 0.0, inverse[2] < 0.0};
        const btScalar lambdaMax = rayDirection.dot(to - from);
        // Each thread keeps its traversal stack, so a query allocates nothing once the thread has run one.
        thread_local btAlignedObjectArray<const btDbvtNode*> stack;
        LeafVisitor<Visit> visitor(visit);
        queryTree.rayTestInternal(queryTree.m_root, from, to, inverse, signs, lambdaMax, btVector3(-grow, -grow, -grow),
                                  btVector3(grow, grow, grow), stack, visitor);
    }
};

}  // namespace corvane::platform
