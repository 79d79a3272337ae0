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

// Bullet's dynamics world, and the tree of every collider's bounds that the queries walk.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    btDbvt queryTree;

    // Leaves inserted in the query tree since it was last built top down.
    int insertedSinceBuild = 0;

    Bullet() {
        // Static leaves settle in the broad phase's fixed tree; its upkeep per step stays one pass, not a share of
        // every static collider.
        broadphase.m_fupdates = 0;
    }

    // One simulation step. After any change to its fixed tree, Bullet re-places one of its resting leaves per step
    // for as many steps as that tree holds leaves: a walk through the whole world's tree in every step, which the
    // step skips, so that it costs what moved.
    void StepSimulation(float dt) {
        broadphase.m_fixedleft = 0;
        world.stepSimulation(dt, 0, dt);
    }

    // A tree grown leaf by leaf sends rays through far more boxes than one built top down. The build costs many
    // passes over the leaves (some 60 ms for 100,000), so it waits until inserts have added half the tree again.
    // Moves keep the shape they get: a build paid for by them would cost more than it saves a ray.
    void BalanceQueryTreeIfGrown() {
        if (insertedSinceBuild == 0 || 2 * insertedSinceBuild < queryTree.m_leaves) {
            return;
        }
        queryTree.optimizeTopDown(kBottomUpLeaves);
        insertedSinceBuild = 0;
    }

    // A collider's own object (static, or a trigger) lives in the broad phase alone, not in the world's list of
    // collision objects, which Bullet's per-step passes (bounds, islands, activation) walk: the list holds the
    // bodies only, and the world moves these objects itself (updateSingleAabb). The bounds and filter are those
    // that adding the object to the world and one bounds update would give it.
    void AddOwnObject(btCollisionObject& object) {
        btVector3 min;
        btVector3 max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        object.setBroadphaseHandle(broadphase.createProxy(
            min, max, object.getCollisionShape()->getShapeType(), &object, btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher));
        world.updateSingleAabb(&object);
    }
    void RemoveOwnObject(btCollisionObject& object) {
        if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
            broadphase.destroyProxy(proxy, &dispatcher);
            object.setBroadphaseHandle(nullptr);
        }
    }

    // Visits the leaves whose boxes, grown by `grow`, the segment from origin along direction enters before `limit`.
    // The walk reads `limit` again at every node, so a query that lowers it skips whatever lies beyond; a leaf
    // holding a hit at `limit` itself is still visited.
    template <class Visit>
    void Sweep(const Vector3& origin, const Vector3& direction, float maxDistance, float grow, const float& limit,
               Visit visit) const {
        const SweepRay ray(queryTree, origin, direction, maxDistance, grow);
        if (!ray.valid) {
            return;
        }
        // Each thread keeps its traversal stack, so a query allocates nothing once the thread has run one.
        thread_local btAlignedObjectArray<const btDbvtNode*> stack;
        stack.resize(0);
        stack.push_back(queryTree.m_root);
        while (stack.size() > 0) {
            const btDbvtNode* node = stack[stack.size() - 1];
            stack.pop_back();
            btScalar enter = 1.0f;
            if (!ray.Enters(*node, limit, enter)) {
                continue;
            }
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
            } else {
                visit(*static_cast<const ColliderEntry*>(node->data));
            }
        }
    }

    // The leaves that Sweep would visit for a nearest-hit query, nearer boxes first: the first hits found lower
    // `limit` early and the rest of the tree falls behind it.
    template <class Visit>
    void SweepNearestFirst(const Vector3& origin, const Vector3& direction, float maxDistance, float grow,
                           const float& limit, Visit visit) const {
        const SweepRay ray(queryTree, origin, direction, maxDistance, grow);
        if (!ray.valid) {
            return;
        }
        struct Pending {
            const btDbvtNode* node;
            btScalar enter;
        };
        thread_local btAlignedObjectArray<Pending> stack;
        stack.resize(0);
        btScalar rootEnter = 1.0f;
        if (ray.Enters(*queryTree.m_root, limit, rootEnter)) {
            stack.push_back({queryTree.m_root, rootEnter});
        }
        while (stack.size() > 0) {
            const Pending pending = stack[stack.size() - 1];
            stack.pop_back();
            // The box was entered when it was pushed; `limit` may have dropped below it since.
            if (!(pending.enter < ray.Cut(limit))) {
                continue;
            }
            const btDbvtNode* node = pending.node;
            if (!node->isinternal()) {
                visit(*static_cast<const ColliderEntry*>(node->data));
                continue;
            }
            btScalar enters[2] = {1.0f, 1.0f};
            const bool hits[2] = {ray.Enters(*node->childs[0], limit, enters[0]),
                                  ray.Enters(*node->childs[1], limit, enters[1])};
            // The nearer child is pushed last, so it is walked first.
            const int nearer = hits[1] && (!hits[0] || enters[1] <= enters[0]) ? 1 : 0;
            const int farther = 1 - nearer;
            if (hits[farther]) {
                stack.push_back({node->childs[farther], enters[farther]});
            }
            if (hits[nearer]) {
                stack.push_back({node->childs[nearer], enters[nearer]});
            }
        }
    }

private:
    // Below this many leaves the top-down build pairs boxes by trying every pair (cubic in the count).
    static constexpr int kBottomUpLeaves = 4;

    // A segment through the query tree, cut where it leaves the tree's box, with what the box tests need.
    struct SweepRay {
        bool valid = false;
        btVector3 from;
        btVector3 inverse;
        unsigned int signs[3] = {0, 0, 0};
        btScalar lambdaMax = 0.0f;
        btVector3 grown;

        SweepRay(const btDbvt& tree, const Vector3& origin, const Vector3& direction, float maxDistance, float grow) {
            if (tree.m_root == nullptr) {
                return;
            }
            // An unbounded ray is cut where it leaves the tree's box.
            const btDbvtVolume& all = tree.m_root->volume;
            const float reach = (ToBt(origin) - all.Center()).length() + all.Extents().length() + grow + 1.0f;
            const float length = std::min(maxDistance, reach);
            if (!(length > 0.0f)) {
                return;
            }
            from = ToBt(origin);
            const btVector3 to = ToBt(origin + direction * length);
            btVector3 rayDirection = to - from;
            rayDirection.normalize();
            for (int i = 0; i < 3; ++i) {
                inverse[i] =
                    rayDirection[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[i];
                signs[i] = inverse[i] < 0.0 ? 1 : 0;
            }
            lambdaMax = rayDirection.dot(to - from);
            grown = btVector3(grow, grow, grow);
            valid = true;
        }

        // Leaves are grown well past rounding, so a slack of a few units in the last place keeps every tie.
        btScalar Cut(float limit) const { return std::min(lambdaMax, limit + 1e-5f * (1.0f + limit)); }

        // Whether the segment enters the node's grown box before `limit`; `enter` is where.
        bool Enters(const btDbvtNode& node, float limit, btScalar& enter) const {
            const btVector3 bounds[2] = {node.volume.Mins() - grown, node.volume.Maxs() + grown};
            return btRayAabb2(from, inverse, signs, bounds, enter, 0.0f, Cut(limit));
        }
    };
};

}  // namespace corvane::platform
