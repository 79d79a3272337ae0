#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

namespace {

constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
constexpr float kMinimumExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
constexpr float kRelativeTolerance = 1e-4f;

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
btTransform PoseOf(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Near(float a, float b) {
    return std::fabs(a - b) <= kRelativeTolerance * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
bool Near(const Vector3& a, const Vector3& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
bool Near(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f;
}

bool Finite(const ColliderGeometry& g) {
    const float values[] = {g.center.x,      g.center.y,      g.center.z,   g.rotation.x,
                            g.rotation.y,    g.rotation.z,    g.rotation.w, g.halfExtents.x,
                            g.halfExtents.y, g.halfExtents.z, g.radius,     g.halfSegment};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && Near(a.halfExtents, b.halfExtents) && Near(a.radius, b.radius) &&
           Near(a.halfSegment, b.halfSegment) && a.axis == b.axis;
}

const Transform& TransformOf(const GameObject& object) {
    return static_cast<const Transform&>(*object.Components().front());
}

// Whether the object's world pose, parent or layer may have changed since the transform change count `since`:
// its own transform or an ancestor's was written after it.
bool ChangedSince(const GameObject& object, std::uint64_t since) {
    for (const GameObject* link = &object; link != nullptr; link = link->Parent()) {
        if (TransformOf(*link).changeStamp() > since) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry) {
    std::unique_ptr<btCollisionShape> shape;
    switch (geometry.kind) {
        case ShapeKind::Box: {
            const btVector3 half(std::max(geometry.halfExtents.x, kMinimumExtent),
                                 std::max(geometry.halfExtents.y, kMinimumExtent),
                                 std::max(geometry.halfExtents.z, kMinimumExtent));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(kBoxMargin, 0.25f * half[half.minAxis()]));
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(geometry.radius, kMinimumExtent));
            break;
        case ShapeKind::Capsule: {
            const float radius = std::max(geometry.radius, kMinimumExtent);
            const float height = 2.0f * geometry.halfSegment;
            if (height <= kMinimumExtent) {
                shape = std::make_unique<btSphereShape>(radius);
            } else if (geometry.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(radius, height);
            } else if (geometry.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(radius, height);
            } else {
                shape = std::make_unique<btCapsuleShape>(radius, height);
            }
            break;
        }
    }
    return shape;
}

btDbvtVolume VolumeOf(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBt(bounds.min()), ToBt(bounds.max()));
}

// Tree leaves are a little larger than their shapes so that rounding never hides a grazing hit.
btDbvtVolume LeafVolumeOf(const Bounds& bounds) {
    Bounds grown = bounds;
    grown.Expand(2e-3f + 2e-5f * bounds.size().magnitude());
    return VolumeOf(grown);
}

// Which collider a Bullet contact side stands for: an own object is one collider, a body's compound child is
// found by its index.
ColliderEntry* EntryAt(const btCollisionObject* object, int childIndex) {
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

bool IsDynamic(const BodyEntry* body) {
    return body != nullptr && !body->rigidbody->isKinematic();
}

// The engine's rules for a pair of colliders: not on the same body, layers not ignored, and a rigidbody on
// either side for triggers, a dynamic one for collisions.
bool EligiblePair(const ColliderEntry& a, const ColliderEntry& b) {
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    if (a.world->LayersIgnored(a.layer, b.layer)) {
        return false;
    }
    if (a.isTrigger || b.isTrigger) {
        return a.body != nullptr || b.body != nullptr;
    }
    return IsDynamic(a.body) || IsDynamic(b.body);
}

// Broad-phase pairs: exact for two single colliders; a body's children are filtered per shape pair below.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const bool body0 = object0->getUserIndex() == kBodyTag;
        const bool body1 = object1->getUserIndex() == kBodyTag;
        if (!body0 && !body1) {
            return EligiblePair(*static_cast<const ColliderEntry*>(object0->getUserPointer()),
                                *static_cast<const ColliderEntry*>(object1->getUserPointer()));
        }
        if (body0 && body1) {
            const auto* a = static_cast<const BodyEntry*>(object0->getUserPointer());
            const auto* b = static_cast<const BodyEntry*>(object1->getUserPointer());
            return a != b && (IsDynamic(a) || IsDynamic(b));
        }
        const auto* body = static_cast<const BodyEntry*>((body0 ? object0 : object1)->getUserPointer());
        const auto* single = static_cast<const ColliderEntry*>((body0 ? object1 : object0)->getUserPointer());
        if (single->body == body) {
            return false;
        }
        return single->isTrigger || IsDynamic(body) || IsDynamic(single->body);
    }
};

bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ColliderEntry*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderEntry*>(shape1->getUserPointer());
    return a == nullptr || b == nullptr || !a->world->LayersIgnored(a->layer, b->layer);
}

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

}  // namespace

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
        btAlignedObjectArray<const btDbvtNode*> stack;
        LeafVisitor<Visit> visitor(visit);
        queryTree.rayTestInternal(queryTree.m_root, from, to, inverse, signs, lambdaMax, btVector3(-grow, -grow, -grow),
                                  btVector3(grow, grow, grow), stack, visitor);
    }
};

// A callback to deliver after the step, with everything it needs kept by reference and id.
struct PhysicsWorld::PendingEvent {
    bool enter = true;
    bool trigger = false;
    int idA = 0;
    int idB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    Vector3 velocityA;
    Vector3 velocityB;
    std::vector<ContactPoint> contactsForA;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(ToBt(gravity_));
    gCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCalculateCombinedFrictionCallback = CombineFriction;
    gCalculateCombinedRestitutionCallback = CombineRestitution;
    hookId_ =
        Engine::Current().AddPhaseHook(FramePhase::Physics, [this] { Step(Engine::Current().Time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    CompleteQueryJobs();
    if (Engine::HasCurrent()) {
        Engine::Current().RemovePhaseHook(hookId_);
    }
    for (ColliderEntry* entry : order_) {
        if (entry->mode == ColliderEntry::Mode::Own && entry->object) {
            bullet_->world.removeCollisionObject(entry->object.get());
        }
        entry->collider->inWorld_ = false;
    }
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        body->rigidbody->entry_ = nullptr;
    }
    // Bullet's tree frees its own nodes.
    bullet_->queryTree.clear();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().Service<PhysicsWorld>();
}

// ---- Membership -----------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.inWorld_) {
        return;
    }
    CompleteQueryJobs();
    auto entry = std::make_unique<ColliderEntry>();
    entry->world = this;
    entry->id = nextId_++;
    entry->collider = &collider;
    entry->slot = collider.Slot();
    entry->index = order_.size();
    order_.push_back(entry.get());
    records_.push_back({collider.gameObject().Get(), true});
    pendingChanges_ = true;
    byCollider_[&collider] = entry.get();
    entries_.emplace(entry->id, std::move(entry));
    collider.inWorld_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = FindEntry(collider);
    collider.inWorld_ = false;
    if (entry == nullptr) {
        return;
    }
    CompleteQueryJobs();
    DetachBullet(*entry);
    if (entry->leaf != nullptr) {
        bullet_->queryTree.remove(entry->leaf);
        entry->leaf = nullptr;
    }
    ForgetTouches(entry->id);
    pendingChanges_ = true;  // a body that lost a child rebuilds its compound
    order_[entry->index] = order_.back();
    order_[entry->index]->index = entry->index;
    order_.pop_back();
    records_[entry->index] = records_.back();
    records_.pop_back();
    byCollider_.erase(&collider);
    entries_.erase(entry->id);
}

void PhysicsWorld::ColliderChanged(const Collider& collider) {
    if (ColliderEntry* entry = FindEntry(collider)) {
        MarkDirty(*entry);
    }
}

ColliderEntry* PhysicsWorld::FindEntry(const Collider& collider) const {
    const auto it = byCollider_.find(&collider);
    return it != byCollider_.end() ? it->second : nullptr;
}

const ColliderEntry* PhysicsWorld::EntryOf(const Collider& collider) const {
    return FindEntry(collider);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.entry_ != nullptr) {
        return;
    }
    CompleteQueryJobs();
    auto entry = std::make_unique<BodyEntry>();
    entry->world = this;
    entry->rigidbody = &rigidbody;
    entry->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, entry->compound.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f));
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex(kBodyTag);
    const Transform& transform = TransformOf(*rigidbody.gameObject());
    entry->seenPosition = transform.position();
    entry->seenRotation = transform.rotation();
    const btTransform pose = PoseOf(entry->seenPosition, entry->seenRotation);
    entry->body->setWorldTransform(pose);
    entry->body->setInterpolationWorldTransform(pose);
    entry->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    entry->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    rigidbody.entry_ = entry.get();
    bodies_.push_back(std::move(entry));
    reattachAll_ = true;
    pendingChanges_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* body = rigidbody.entry_;
    if (body == nullptr) {
        return;
    }
    CompleteQueryJobs();
    rigidbody.velocity_ = FromBt(body->body->getLinearVelocity());
    rigidbody.angularVelocity_ = FromBt(body->body->getAngularVelocity());
    RemoveBodyFromWorld(*body);
    for (ColliderEntry* entry : order_) {
        if (entry->body == body) {
            if (entry->mode == ColliderEntry::Mode::Own) {
                DetachBullet(*entry);
            }
            entry->mode = ColliderEntry::Mode::None;
            entry->body = nullptr;
            entry->childIndex = -1;
            MarkDirty(*entry);
        }
    }
    rigidbody.entry_ = nullptr;
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [body](const auto& b) { return b.get() == body; }));
    reattachAll_ = true;
    pendingChanges_ = true;
}

void PhysicsWorld::BodySettingsChanged(const Rigidbody& rigidbody) {
    if (rigidbody.entry_ != nullptr) {
        rigidbody.entry_->settingsDirty = true;
        pendingChanges_ = true;
    }
}

void PhysicsWorld::AddBodyToWorld(BodyEntry& body) {
    if (!body.inWorld) {
        bullet_->world.addRigidBody(body.body.get());
        body.inWorld = true;
    }
}

void PhysicsWorld::RemoveBodyFromWorld(BodyEntry& body) {
    if (body.inWorld) {
        bullet_->world.removeRigidBody(body.body.get());
        body.inWorld = false;
    }
}

// ---- Synchronisation ------------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    CompleteQueryJobs();
    const std::uint64_t changeCount = Transform::changeCount();
    if (changeCount == syncedChangeCount_ && !pendingChanges_) {
        return;
    }
    const std::uint64_t since = syncedChangeCount_;
    for (auto& body : bodies_) {
        if (ChangedSince(*body->rigidbody->gameObject(), since)) {
            SyncBodyPose(*body);
        }
    }
    if (reattachAll_) {
        reattachAll_ = false;
        for (SyncRecord& record : records_) {
            record.dirty = true;
        }
    }
    bool treeChanged = false;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].dirty || ChangedSince(*records_[i].owner, since)) {
            Refresh(*order_[i]);
            treeChanged = true;
        }
    }
    for (auto& body : bodies_) {
        if (body->compoundDirty || body->settingsDirty) {
            RebuildCompound(*body);
        }
    }
    if (treeChanged) {
        bullet_->queryTree.optimizeIncremental(1);
    }
    syncedChangeCount_ = changeCount;
    pendingChanges_ = false;
}

void PhysicsWorld::Refresh(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const GameObject* owner = collider.gameObject().Get();
    records_[entry.index].dirty = false;
    BodyEntry* body = nullptr;
    for (const GameObject* object = owner; object != nullptr && body == nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->entry_) {
                body = rigidbody->entry_;
                break;
            }
        }
    }
    const ColliderGeometry geometry = collider.CurrentGeometry();
    if (!Finite(geometry)) {
        // A NaN or infinite pose or size would poison the tree and the simulation: such a collider is left
        // out until it is finite again.
        DetachBullet(entry);
        if (entry.leaf != nullptr) {
            bullet_->queryTree.remove(entry.leaf);
            entry.leaf = nullptr;
        }
        entry.geometry = ColliderGeometry();
        return;
    }
    const bool trigger = collider.isTrigger();
    const int layer = owner->layer();
    const auto mode = body != nullptr && !trigger ? ColliderEntry::Mode::Child : ColliderEntry::Mode::Own;
    const bool rebuild = entry.mode != mode || entry.body != body || entry.isTrigger != trigger ||
                         entry.layer != layer || !SameShape(entry.geometry, geometry);
    entry.geometry = geometry;
    entry.isTrigger = trigger;
    entry.layer = layer;

    btDbvtVolume volume = LeafVolumeOf(geometry.WorldBounds());
    if (entry.leaf == nullptr) {
        entry.leaf = bullet_->queryTree.insert(volume, &entry);
    } else {
        bullet_->queryTree.update(entry.leaf, volume);
    }

    if (rebuild) {
        DetachBullet(entry);
        entry.body = body;
        entry.mode = mode;
        AttachBullet(entry);
    } else if (mode == ColliderEntry::Mode::Own) {
        entry.object->setWorldTransform(PoseOf(geometry.center, geometry.rotation));
        bullet_->world.updateSingleAabb(entry.object.get());
    } else {
        const Quaternion inverse = Quaternion::Inverse(body->seenRotation);
        const Vector3 position = inverse * (geometry.center - body->seenPosition);
        const Quaternion rotation = inverse * geometry.rotation;
        if (!Near(position, entry.relativePosition) || !Near(rotation, entry.relativeRotation)) {
            entry.relativePosition = position;
            entry.relativeRotation = rotation;
            body->compoundDirty = true;
        }
    }
}

void PhysicsWorld::AttachBullet(ColliderEntry& entry) {
    if (entry.mode == ColliderEntry::Mode::Own) {
        entry.shape = MakeShape(entry.geometry);
        entry.shape->setUserPointer(&entry);
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setCollisionShape(entry.shape.get());
        entry.object->setWorldTransform(PoseOf(entry.geometry.center, entry.geometry.rotation));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (entry.isTrigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        entry.object->setCollisionFlags(flags);
        entry.object->setActivationState(DISABLE_DEACTIVATION);
        entry.object->setUserPointer(&entry);
        entry.object->setUserIndex(kColliderTag);
        ApplySurface(*entry.object, entry.collider);
        bullet_->world.addCollisionObject(entry.object.get());
    } else if (entry.mode == ColliderEntry::Mode::Child) {
        BodyEntry& body = *entry.body;
        const Quaternion inverse = Quaternion::Inverse(body.seenRotation);
        entry.relativePosition = inverse * (entry.geometry.center - body.seenPosition);
        entry.relativeRotation = inverse * entry.geometry.rotation;
        body.children.push_back(&entry);
        body.compoundDirty = true;
    }
}

void PhysicsWorld::DetachBullet(ColliderEntry& entry) {
    if (entry.mode == ColliderEntry::Mode::Own && entry.object) {
        bullet_->world.removeCollisionObject(entry.object.get());
        entry.object.reset();
        entry.shape.reset();
    } else if (entry.mode == ColliderEntry::Mode::Child && entry.body != nullptr) {
        auto& children = entry.body->children;
        children.erase(std::remove(children.begin(), children.end(), &entry), children.end());
        entry.body->compoundDirty = true;
        entry.childIndex = -1;
    }
    entry.mode = ColliderEntry::Mode::None;
}

void PhysicsWorld::RebuildCompound(BodyEntry& body) {
    RemoveBodyFromWorld(body);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    for (std::size_t i = 0; i < body.children.size(); ++i) {
        ColliderEntry& child = *body.children[i];
        auto shape = MakeShape(child.geometry);
        shape->setUserPointer(&child);
        compound->addChildShape(PoseOf(child.relativePosition, child.relativeRotation), shape.get());
        child.childIndex = static_cast<int>(i);
        shapes.push_back(std::move(shape));
    }
    body.body->setCollisionShape(compound.get());
    body.compound = std::move(compound);
    body.childShapes = std::move(shapes);
    ApplyBodySettings(body);
    AddBodyToWorld(body);
    body.compoundDirty = false;
    body.settingsDirty = false;
}

void PhysicsWorld::ApplyBodySettings(BodyEntry& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& b = *body.body;
    // Bullet marks massless bodies static; a kinematic body is massless but must stay kinematic only.
    const int flags =
        b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rigidbody.isKinematic()) {
        b.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(1.0f, 1.0f, 1.0f);
        if (!rigidbody.automaticInertiaTensor()) {
            inertia = ToBt(rigidbody.inertiaTensor_);
        } else if (body.childShapes.size() == 1) {
            body.childShapes.front()->calculateLocalInertia(rigidbody.mass(), inertia);
        } else if (body.childShapes.size() > 1) {
            body.compound->calculateLocalInertia(rigidbody.mass(), inertia);
        }
        b.setMassProps(rigidbody.mass(), inertia);
        b.setCollisionFlags(flags);
        if (b.getActivationState() == DISABLE_DEACTIVATION) {
            b.forceActivationState(ACTIVE_TAG);
        }
        b.activate(true);
    }
    b.updateInertiaTensor();
    if (rigidbody.useGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(ToBt(gravity_));
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    b.setDamping(0.0f, 0.0f);
    const float angularFactor = rigidbody.freezeRotation() ? 0.0f : 1.0f;
    b.setAngularFactor(btVector3(angularFactor, angularFactor, angularFactor));
    const float sleepSpeed = std::sqrt(2.0f * std::max(0.0f, rigidbody.sleepThreshold()));
    b.setSleepingThresholds(sleepSpeed, sleepSpeed);
    if (rigidbody.collisionDetectionMode() != CollisionDetectionMode::Discrete && !body.childShapes.empty()) {
        btVector3 min;
        btVector3 max;
        body.compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 half = (max - min) * 0.5f;
        const float radius = half[half.minAxis()];
        b.setCcdMotionThreshold(radius * 0.5f);
        b.setCcdSweptSphereRadius(radius * 0.8f);
    } else {
        b.setCcdMotionThreshold(0.0f);
    }
    ApplySurface(b, body.children.empty() ? nullptr : body.children.front()->collider);
}

void PhysicsWorld::SyncBodyPose(BodyEntry& body) {
    const Transform& transform = TransformOf(*body.rigidbody->gameObject());
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (Same(position, body.seenPosition) && Same(rotation, body.seenRotation)) {
        return;
    }
    if (!std::isfinite(position.x + position.y + position.z + rotation.x + rotation.y + rotation.z + rotation.w)) {
        return;  // the body stays where it was rather than take in a NaN
    }
    // Moved through its transform: a teleport.
    const btTransform pose = PoseOf(position, rotation);
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
    if (body.inWorld) {
        bullet_->world.updateSingleAabb(body.body.get());
    }
    body.body->activate(true);
    body.seenPosition = position;
    body.seenRotation = rotation;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBt(gravity));
    for (auto& body : bodies_) {
        body->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    const std::uint32_t bit1 = 1u << layer1;
    const std::uint32_t bit2 = 1u << layer2;
    auto& row1 = ignoredLayers_[static_cast<std::size_t>(layer1)];
    auto& row2 = ignoredLayers_[static_cast<std::size_t>(layer2)];
    row1 = ignore ? (row1 | bit2) : (row1 & ~bit2);
    row2 = ignore ? (row2 | bit1) : (row2 & ~bit1);
    // Pairs are filtered when they form: make every object pair again.
    CompleteQueryJobs();
    for (ColliderEntry* entry : order_) {
        if (entry->mode == ColliderEntry::Mode::Own) {
            DetachBullet(*entry);
        }
        MarkDirty(*entry);
    }
    for (auto& body : bodies_) {
        body->compoundDirty = true;
    }
    pendingChanges_ = true;
}

// ---- Stepping -------------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    lastStep_ = dt;
    Sync();
    BeforeStep(dt);
    for (ColliderEntry* entry : order_) {
        if (entry->object) {
            ApplySurface(*entry->object, entry->collider);
        }
    }
    for (auto& body : bodies_) {
        ApplySurface(*body->body, body->children.empty() ? nullptr : body->children.front()->collider);
    }
    bullet_->world.stepSimulation(dt, 0, dt);
    AfterStep();

    std::map<std::pair<int, int>, Touch> touching;
    CollectContacts(touching);
    std::vector<PendingEvent> events;
    auto makeEvent = [this](bool enter, const std::pair<int, int>& key, const Touch& touch) {
        PendingEvent event;
        event.enter = enter;
        event.trigger = touch.trigger;
        event.idA = key.first;
        event.idB = key.second;
        const ColliderEntry& a = *entries_.at(key.first);
        const ColliderEntry& b = *entries_.at(key.second);
        event.a = Ref<Collider>(a.collider);
        event.b = Ref<Collider>(b.collider);
        if (a.body != nullptr) {
            event.bodyA = Ref<Rigidbody>(a.body->rigidbody);
        }
        if (b.body != nullptr) {
            event.bodyB = Ref<Rigidbody>(b.body->rigidbody);
        }
        event.velocityA = StepVelocityOf(a);
        event.velocityB = StepVelocityOf(b);
        if (enter) {
            event.contactsForA = touch.contacts;
        }
        return event;
    };
    for (const auto& [key, touch] : touching_) {
        const auto now = touching.find(key);
        if (now == touching.end() || now->second.trigger != touch.trigger) {
            events.push_back(makeEvent(false, key, touch));
        }
    }
    for (const auto& [key, touch] : touching) {
        const auto before = touching_.find(key);
        if (before == touching_.end() || before->second.trigger != touch.trigger) {
            events.push_back(makeEvent(true, key, touch));
        }
    }
    touching_ = std::move(touching);
    DeliverEvents(events);
}

void PhysicsWorld::BeforeStep(float dt) {
    for (auto& entry : bodies_) {
        BodyEntry& body = *entry;
        Rigidbody& rigidbody = *body.rigidbody;
        btRigidBody& b = *body.body;
        const btTransform current = b.getWorldTransform();
        body.kinematicMove = false;
        if (rigidbody.isKinematic()) {
            body.stepStartVelocity = Vector3::zero();
            if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
                const Vector3 target = rigidbody.pendingPosition_.value_or(FromBt(current.getOrigin()));
                const Quaternion turn = rigidbody.pendingRotation_.value_or(FromBt(current.getRotation()));
                // The interpolation pose stays where the body was, so Bullet gives it the velocity of the move.
                b.setWorldTransform(PoseOf(target, turn));
                bullet_->world.updateSingleAabb(&b);
                body.stepStartVelocity = (target - FromBt(current.getOrigin())) / dt;
                body.kinematicMove = true;
            }
        } else {
            if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
                const btTransform pose = PoseOf(rigidbody.pendingPosition_.value_or(FromBt(current.getOrigin())),
                                                rigidbody.pendingRotation_.value_or(FromBt(current.getRotation())));
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
                bullet_->world.updateSingleAabb(&b);
                body.kinematicMove = true;
            }
            Vector3 velocity = FromBt(b.getLinearVelocity()) + body.pendingVelocityChange;
            Vector3 angular = FromBt(b.getAngularVelocity()) + body.pendingAngularVelocityChange;
            velocity *= std::max(0.0f, 1.0f - rigidbody.drag() * dt);
            angular *= std::max(0.0f, 1.0f - rigidbody.angularDrag() * dt);
            if (rigidbody.freezeRotation()) {
                angular = Vector3::zero();
            } else if (angular.magnitude() > rigidbody.maxAngularVelocity()) {
                angular = angular.normalized() * rigidbody.maxAngularVelocity();
            }
            const bool pushed = body.pendingVelocityChange.sqrMagnitude() > 0.0f ||
                                body.pendingAngularVelocityChange.sqrMagnitude() > 0.0f ||
                                body.pendingForce.sqrMagnitude() > 0.0f || body.pendingTorque.sqrMagnitude() > 0.0f;
            if (pushed || body.kinematicMove) {
                b.activate(true);
            }
            if (b.isActive()) {
                b.setLinearVelocity(ToBt(velocity));
                b.setAngularVelocity(ToBt(angular));
            }
            b.applyCentralForce(ToBt(body.pendingForce));
            b.applyTorque(ToBt(body.pendingTorque));
            body.stepStartVelocity = FromBt(b.getLinearVelocity());
        }
        rigidbody.pendingPosition_.reset();
        rigidbody.pendingRotation_.reset();
        body.pendingForce = Vector3::zero();
        body.pendingTorque = Vector3::zero();
        body.pendingVelocityChange = Vector3::zero();
        body.pendingAngularVelocityChange = Vector3::zero();
    }
}

void PhysicsWorld::AfterStep() {
    for (auto& entry : bodies_) {
        BodyEntry& body = *entry;
        Rigidbody& rigidbody = *body.rigidbody;
        btRigidBody& b = *body.body;
        if (rigidbody.isKinematic() ? !body.kinematicMove : !(b.isActive() || body.kinematicMove)) {
            continue;
        }
        if (!rigidbody.isKinematic()) {
            const Vector3 angular = FromBt(b.getAngularVelocity());
            if (angular.magnitude() > rigidbody.maxAngularVelocity()) {
                b.setAngularVelocity(ToBt(angular.normalized() * rigidbody.maxAngularVelocity()));
            }
        }
        const btTransform& pose = b.getWorldTransform();
        Transform& transform = const_cast<Transform&>(TransformOf(*rigidbody.gameObject()));
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        body.seenPosition = transform.position();
        body.seenRotation = transform.rotation();
        body.kinematicMove = false;
    }
}

Vector3 PhysicsWorld::StepVelocityOf(const ColliderEntry& entry) const {
    return entry.body != nullptr ? entry.body->stepStartVelocity : Vector3::zero();
}

void PhysicsWorld::CollectContacts(std::map<std::pair<int, int>, Touch>& touching) const {
    btDispatcher& dispatcher = *bullet_->world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            const ColliderEntry* e0 = EntryAt(object0, point.m_index0);
            const ColliderEntry* e1 = EntryAt(object1, point.m_index1);
            if (e0 == nullptr || e1 == nullptr || e0 == e1 || !EligiblePair(*e0, *e1)) {
                continue;
            }
            const bool trigger = e0->isTrigger || e1->isTrigger;
            if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) {
                continue;
            }
            const bool zeroIsLow = e0->id < e1->id;
            const ColliderEntry& low = zeroIsLow ? *e0 : *e1;
            const ColliderEntry& high = zeroIsLow ? *e1 : *e0;
            Touch& touch = touching[{low.id, high.id}];
            touch.trigger = trigger;
            if (!trigger) {
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 normal = FromBt(point.m_normalWorldOnB);
                ContactPoint contact;
                contact.point = FromBt(point.getPositionWorldOnB());
                contact.normal = zeroIsLow ? normal : -normal;
                contact.separation = point.getDistance();
                contact.SetColliders(Ref<Collider>(low.collider), Ref<Collider>(high.collider));
                touch.contacts.push_back(std::move(contact));
            }
        }
    }
}

void PhysicsWorld::ForgetTouches(int id) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        it = it->first.first == id || it->first.second == id ? touching_.erase(it) : std::next(it);
    }
}

namespace {

// Every component of the object, looked up again by reference before each call so callbacks may destroy
// or add components freely.
template <class Call>
void CallEveryComponent(const Ref<GameObject>& object, Call call) {
    if (!object) {
        return;
    }
    std::vector<Ref<Component>> components;
    for (const auto& component : object->Components()) {
        components.emplace_back(component.get());
    }
    for (const auto& component : components) {
        if (Component* target = component.Get()) {
            Engine::Guard(target, [&] { call(*target); });
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverEvents(std::vector<PendingEvent>& events) {
    auto stillThere = [this](int id, const Ref<Collider>& collider) {
        const auto it = entries_.find(id);
        return collider && it != entries_.end() && it->second->collider == collider.Get();
    };
    for (PendingEvent& event : events) {
        for (int side = 0; side < 2; ++side) {
            if (!stillThere(event.idA, event.a) || !stillThere(event.idB, event.b)) {
                break;
            }
            const Ref<Collider>& self = side == 0 ? event.a : event.b;
            const Ref<Collider>& other = side == 0 ? event.b : event.a;
            const Ref<Rigidbody>& selfBody = side == 0 ? event.bodyA : event.bodyB;
            if (event.trigger) {
                const Ref<GameObject> own = self->gameObject();
                const Ref<GameObject> bodyObject = selfBody ? selfBody->gameObject() : Ref<GameObject>();
                auto notify = [&](Component& component) {
                    if (Collider* otherCollider = other.Get()) {
                        if (event.enter) {
                            component.OnTriggerEnter(*otherCollider);
                        } else {
                            component.OnTriggerExit(*otherCollider);
                        }
                    }
                };
                CallEveryComponent(own, notify);
                if (bodyObject && bodyObject != own) {
                    CallEveryComponent(bodyObject, notify);
                }
            } else {
                const Vector3 selfVelocity = side == 0 ? event.velocityA : event.velocityB;
                const Vector3 otherVelocity = side == 0 ? event.velocityB : event.velocityA;
                std::vector<ContactPoint> contacts = event.contactsForA;
                if (side == 1) {
                    for (ContactPoint& contact : contacts) {
                        contact.normal = -contact.normal;
                        contact.SetColliders(event.b, event.a);
                    }
                }
                Collision collision(other, otherVelocity - selfVelocity, std::move(contacts));
                const Ref<GameObject> target = selfBody ? selfBody->gameObject() : self->gameObject();
                CallEveryComponent(target, [&](Component& component) {
                    if (event.enter) {
                        component.OnCollisionEnter(collision);
                    } else {
                        component.OnCollisionExit(collision);
                    }
                });
            }
        }
    }
}

// ---- Queries --------------------------------------------------------------------------------------------

bool PhysicsWorld::RaycastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter,
                                  Found& nearest) const {
    bool any = false;
    float best = maxDistance;
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return false;
    }
    bullet_->Sweep(origin, direction, maxDistance, 0.0f, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.Raycast(origin, direction, best, hit)) {
            if (!any || hit.distance < nearest.hit.distance) {
                nearest = {&entry, hit};
                best = hit.distance;
                any = true;
            }
        }
    });
    return any;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter,
                              std::vector<Found>& hits) const {
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return;
    }
    bullet_->Sweep(origin, direction, maxDistance, 0.0f, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.Raycast(origin, direction, maxDistance, hit)) {
            hits.push_back({&entry, hit});
        }
    });
}

bool PhysicsWorld::SphereCastNearest(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                     Filter filter, Found& nearest) const {
    bool any = false;
    float best = maxDistance;
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) {
        return false;
    }
    bullet_->Sweep(origin, direction, maxDistance, radius, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.SphereCast(origin, radius, direction, best, hit)) {
            if (!any || hit.distance < nearest.hit.distance) {
                nearest = {&entry, hit};
                best = hit.distance;
                any = true;
            }
        }
    });
    return any;
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                 Filter filter, std::vector<Found>& hits) const {
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) {
        return;
    }
    bullet_->Sweep(origin, direction, maxDistance, radius, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.SphereCast(origin, radius, direction, maxDistance, hit)) {
            hits.push_back({&entry, hit});
        }
    });
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Filter filter,
                                 std::vector<const ColliderEntry*>& found) const {
    if (!(radius >= 0.0f)) {
        return;
    }
    std::vector<const ColliderEntry*> candidates;
    CollidersInBounds(Bounds(center, Vector3::one() * (2.0f * radius)), candidates);
    for (const ColliderEntry* entry : candidates) {
        if (filter.Accepts(*entry) && entry->geometry.OverlapsSphere(center, radius)) {
            found.push_back(entry);
        }
    }
}

void PhysicsWorld::CollidersInBounds(const Bounds& bounds, std::vector<const ColliderEntry*>& found) const {
    if (bullet_->queryTree.m_root == nullptr) {
        return;
    }
    LeafCollector collector;
    collector.found = &found;
    bullet_->queryTree.collideTV(bullet_->queryTree.m_root, VolumeOf(bounds), collector);
}

RaycastHit PhysicsWorld::MakeHit(const Found& found) {
    RaycastHit hit;
    hit.point = found.hit.point;
    hit.normal = found.hit.normal;
    hit.distance = found.hit.distance;
    hit.SetCollider(Ref<Collider>::FromSlot(found.entry->slot));
    return hit;
}

void PhysicsWorld::TrackQueryJob(const JobHandle& handle) {
    queryJobs_.erase(
        std::remove_if(queryJobs_.begin(), queryJobs_.end(), [](const JobHandle& job) { return job.IsCompleted(); }),
        queryJobs_.end());
    queryJobs_.push_back(handle);
}

void PhysicsWorld::CompleteQueryJobs() {
    if (queryJobs_.empty()) {
        return;
    }
    auto jobs = std::move(queryJobs_);
    queryJobs_.clear();
    for (const JobHandle& job : jobs) {
        // The world only needs the batch finished; a failure of its body is logged rather than lost.
        try {
            job.Complete();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

}  // namespace corvane::platform
