// Bringing the world up to date: colliders follow their transforms and settings, bodies their transforms,
// and each body's compound shape and mass properties are rebuilt from its colliders.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/BulletShapes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldBullet.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

namespace {

constexpr float kRelativeTolerance = 1e-4f;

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

// Exactly the same place and shape: a write that left the pose as it was.
bool Unmoved(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && Same(a.center, b.center) && Same(a.rotation, b.rotation) &&
           Same(a.halfExtents, b.halfExtents) && a.radius == b.radius && a.halfSegment == b.halfSegment &&
           a.axis == b.axis;
}

bool SameShape(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.kind == b.kind && Near(a.halfExtents, b.halfExtents) && Near(a.radius, b.radius) &&
           Near(a.halfSegment, b.halfSegment) && a.axis == b.axis;
}

// Whether the world pose, parent or layer of the object with this transform may have changed since the transform
// change count `since`: its own transform or an ancestor's was written after it.
[[maybe_unused]] bool ChangedSince(const GameObject& object, const Transform& transform, std::uint64_t since) {
    if (transform.changeStamp() > since) {
        return true;
    }
    for (const GameObject* link = object.Parent(); link != nullptr; link = link->Parent()) {
        if (TransformOf(*link).changeStamp() > since) {
            return true;
        }
    }
    return false;
}

// A collider's pose in its body's frame, as of the body's last synced pose: where its compound shape holds it.
struct RelativePose {
    Vector3 position;
    Quaternion rotation;
};
RelativePose RelativePoseOf(const BodyEntry& body, const ColliderGeometry& geometry) {
    const Quaternion inverse = Quaternion::Inverse(body.seenRotation);
    return {inverse * (geometry.center - body.seenPosition), inverse * geometry.rotation};
}

// Whether an ancestor of the object is also on the list of changed transforms.
bool UnderListed(const GameObject& object) {
    for (const GameObject* link = object.Parent(); link != nullptr; link = link->Parent()) {
        if (TransformOf(*link).listedAsChanged()) {
            return true;
        }
    }
    return false;
}

bool Finite(const Vector3& position, const Quaternion& rotation) {
    return std::isfinite(position.x + position.y + position.z + rotation.x + rotation.y + rotation.z + rotation.w);
}

}  // namespace

void PhysicsWorld::Sync() {
    CompleteQueryJobs();
    if (Transform::changedTransforms().empty() && dirty_.empty() && !pendingChanges_) {
        return;
    }
    FollowChangedTransforms();
    CheckChangesSeen();
    if (RefreshDirty()) {
        bullet_->BalanceQueryTreeIfGrown();
    }
    for (auto& body : bodies_) {
        if (body->compoundDirty || body->settingsDirty) {
            RebuildCompound(*body);
        }
    }
    syncedChangeCount_ = Transform::changeCount();
    pendingChanges_ = false;
}

// The sync's work follows what was written: each transform written since the last sync, and everything below it,
// is visited once (a transform below another listed one is visited in that one's walk).
void PhysicsWorld::FollowChangedTransforms() {
    const std::vector<Transform*>& changed = Transform::changedTransforms();
    if (!collidersOn_.empty() || !bodiesOn_.empty()) {
        for (const Transform* transform : changed) {
            const GameObject* object = transform != nullptr ? transform->gameObject().Get() : nullptr;
            if (object != nullptr && !UnderListed(*object)) {
                FollowSubtree(*object);
            }
        }
    }
    Transform::ClearChangedTransforms();
}

// Bodies take their transform's pose at once, as their colliders' places in them are measured against it;
// colliders are queued for the refresh.
void PhysicsWorld::FollowSubtree(const GameObject& object) {
    const auto [bodiesBegin, bodiesEnd] = bodiesOn_.equal_range(&object);
    for (auto it = bodiesBegin; it != bodiesEnd; ++it) {
        SyncBodyPose(*it->second);
    }
    const auto [collidersBegin, collidersEnd] = collidersOn_.equal_range(&object);
    for (auto it = collidersBegin; it != collidersEnd; ++it) {
        MarkDirty(*it->second);
    }
    for (const auto& child : object.Children()) {
        FollowSubtree(*child);
    }
}

void PhysicsWorld::MarkSubtreeDirty(const GameObject& object) {
    const auto [begin, end] = collidersOn_.equal_range(&object);
    for (auto it = begin; it != end; ++it) {
        MarkDirty(*it->second);
    }
    for (const auto& child : object.Children()) {
        MarkSubtreeDirty(*child);
    }
}

// Refreshes the queued colliders in the world's own order, as a pass over every collider would: the tree takes
// its leaves and each body its children in that order. Whether there was any.
bool PhysicsWorld::RefreshDirty() {
    std::erase(dirty_, nullptr);
    if (dirty_.empty()) {
        return false;
    }
    std::sort(dirty_.begin(), dirty_.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->index < b->index; });
    for (ColliderEntry* entry : dirty_) {
        entry->queuedAt = ColliderEntry::kNotQueued;
        Refresh(*entry);
    }
    dirty_.clear();
    return true;
}

// Debug builds check the list of changed transforms against the change stamps, in worlds small enough for a
// look at every collider and body: whatever moved since the last sync is queued, or its body has taken its pose.
void PhysicsWorld::CheckChangesSeen() const {
#ifndef NDEBUG
    constexpr std::size_t kChecked = 512;
    if (order_.size() + bodies_.size() > kChecked) {
        return;
    }
    for (const ColliderEntry* entry : order_) {
        assert(entry->queuedAt != ColliderEntry::kNotQueued ||
               !ChangedSince(*entry->owner, TransformOf(*entry->owner), syncedChangeCount_));
    }
    for (const auto& body : bodies_) {
        const Transform& transform = TransformOf(*body->owner);
        assert(!ChangedSince(*body->owner, transform, syncedChangeCount_) ||
               (Same(transform.position(), body->seenPosition) && Same(transform.rotation(), body->seenRotation)) ||
               !Finite(transform.position(), transform.rotation()));
    }
#endif
}

// One collider brought up to date: its pose and settings read, then the query tree and Bullet follow.
void PhysicsWorld::Refresh(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const ColliderGeometry geometry = collider.CurrentGeometry();
    if (!Finite(geometry)) {
        LeaveOut(entry);
        return;
    }
    const GameObject& owner = *entry.owner;
    BodyEntry* body = BodyAbove(owner);
    const bool trigger = collider.isTrigger();
    const int layer = owner.layer();
    const auto mode = body != nullptr && !trigger ? ColliderEntry::Mode::Child : ColliderEntry::Mode::Own;
    const bool rebuild = entry.mode != mode || entry.body != body || entry.isTrigger != trigger ||
                         entry.layer != layer || !SameShape(entry.geometry, geometry);
    // A write that left the collider where it was changes neither the tree nor Bullet's object; a compound child
    // is still checked, as its body may have moved under it.
    const bool moved = rebuild || entry.leaf == nullptr || !Unmoved(entry.geometry, geometry);
    assert(moved || !NotEqual(entry.leaf->volume, LeafVolumeOf(geometry.WorldBounds())));
    entry.geometry = geometry;
    entry.isTrigger = trigger;
    SetLayer(entry, layer);
    if (moved) {
        PlaceLeaf(entry);
    }
    if (rebuild) {
        Reattach(entry, body, mode);
    } else if (mode == ColliderEntry::Mode::Own) {
        if (moved) {
            MarkMoved(entry);
        }
    } else {
        FollowBody(entry);
    }
}

// The nearest rigidbody in the world on the object or above it: a solid collider becomes one of its shapes.
BodyEntry* PhysicsWorld::BodyAbove(const GameObject& owner) {
    for (const GameObject* object = &owner; object != nullptr; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->entry_) {
                return rigidbody->entry_;
            }
        }
    }
    return nullptr;
}

// A NaN or infinite pose or size would poison the tree and the simulation: such a collider is left out until it
// is finite again.
void PhysicsWorld::LeaveOut(ColliderEntry& entry) {
    DetachBullet(entry);
    RemoveLeaf(entry);
    entry.geometry = ColliderGeometry();
}

void PhysicsWorld::PlaceLeaf(ColliderEntry& entry) {
    btDbvtVolume volume = LeafVolumeOf(entry.geometry.WorldBounds());
    if (entry.leaf == nullptr) {
        entry.leaf = bullet_->queryTree.insert(volume, &entry);
        ++bullet_->insertedSinceBuild;
    } else {
        bullet_->queryTree.update(entry.leaf, volume);
    }
}

void PhysicsWorld::RemoveLeaf(ColliderEntry& entry) {
    if (entry.leaf != nullptr) {
        bullet_->queryTree.remove(entry.leaf);
        entry.leaf = nullptr;
    }
}

void PhysicsWorld::Reattach(ColliderEntry& entry, BodyEntry* body, ColliderEntry::Mode mode) {
    DetachBullet(entry);
    SetBody(entry, body);
    entry.mode = mode;
    AttachBullet(entry);
}

// Keeps each body's list of members, so removing a body visits its own colliders only.
void PhysicsWorld::SetBody(ColliderEntry& entry, BodyEntry* body) {
    if (entry.body == body) {
        return;
    }
    if (entry.body != nullptr) {
        std::erase(entry.body->members, &entry);
    }
    entry.body = body;
    if (body != nullptr) {
        body->members.push_back(&entry);
    }
}

// Keeps the lists of colliders by layer, so a change of the layer matrix visits the colliders of its layers only.
void PhysicsWorld::SetLayer(ColliderEntry& entry, int layer) {
    if (entry.layerAt != ColliderEntry::kNotQueued && entry.layer == layer) {
        return;
    }
    Unlist(entry);
    entry.layer = layer;
    auto& list = onLayer_[static_cast<std::size_t>(layer & 31)];
    entry.layerAt = list.size();
    list.push_back(&entry);
}

void PhysicsWorld::Unlist(ColliderEntry& entry) {
    if (entry.layerAt == ColliderEntry::kNotQueued) {
        return;
    }
    auto& list = onLayer_[static_cast<std::size_t>(entry.layer & 31)];
    list[entry.layerAt] = list.back();
    list[entry.layerAt]->layerAt = entry.layerAt;
    list.pop_back();
    entry.layerAt = ColliderEntry::kNotQueued;
}

// A compound child whose place in its body changed makes the body rebuild its shape.
void PhysicsWorld::FollowBody(ColliderEntry& entry) {
    const RelativePose pose = RelativePoseOf(*entry.body, entry.geometry);
    if (!Near(pose.position, entry.relativePosition) || !Near(pose.rotation, entry.relativeRotation)) {
        entry.relativePosition = pose.position;
        entry.relativeRotation = pose.rotation;
        entry.body->compoundDirty = true;
    }
}

// Bullet's own objects take the poses the syncs since the last step gave their colliders.
void PhysicsWorld::MoveBulletObjects() {
    for (ColliderEntry* entry : moved_) {
        if (entry == nullptr) {
            continue;
        }
        entry->movedAt = ColliderEntry::kNotQueued;
        if (entry->mode == ColliderEntry::Mode::Own && entry->object) {
            entry->object->setWorldTransform(PoseOf(entry->geometry.center, entry->geometry.rotation));
            bullet_->world.updateSingleAabb(entry->object.get());
        }
    }
    moved_.clear();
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
        bullet_->AddOwnObject(*entry.object);
    } else if (entry.mode == ColliderEntry::Mode::Child) {
        BodyEntry& body = *entry.body;
        const RelativePose pose = RelativePoseOf(body, entry.geometry);
        entry.relativePosition = pose.position;
        entry.relativeRotation = pose.rotation;
        body.children.push_back(&entry);
        body.compoundDirty = true;
    }
}

void PhysicsWorld::DetachBullet(ColliderEntry& entry) {
    if (entry.mode == ColliderEntry::Mode::Own && entry.object) {
        bullet_->RemoveOwnObject(*entry.object);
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
}

void PhysicsWorld::SyncBodyPose(BodyEntry& body) {
    const Transform& transform = TransformOf(*body.rigidbody->gameObject());
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    if (Same(position, body.seenPosition) && Same(rotation, body.seenRotation)) {
        return;
    }
    if (!Finite(position, rotation)) {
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

}  // namespace corvane::platform
