// The world's construction, its membership (colliders and bodies join and leave) and its global settings.
// The other parts live in PhysicsWorldSync.cpp, PhysicsWorldStep.cpp, PhysicsWorldContacts.cpp and
// PhysicsWorldQueries.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldBullet.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SurfaceCombine.h"

namespace corvane::platform {

namespace {

// One object can carry several entries under the same key, so the match is on the entry pointer
// and only that one goes. Returning right after the erase matters, as the iterator is no longer
// valid. An entry that is not found is ignored.
template <class Entry>
void EraseFrom(std::unordered_multimap<const GameObject*, Entry*>& map, const GameObject* object, Entry* entry) {
    auto [begin, end] = map.equal_range(object);
    for (auto it = begin; it != end; ++it) {
        if (it->second == entry) {
            map.erase(it);
            return;
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    // Installed before any collider or body joins, so that no pair can form unfiltered.
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    bullet_->world.setGravity(ToBt(gravity_));
    // These four callbacks are Bullet globals, shared by all worlds in the process.
    // ChildShapesMayTouch copes with that by finding the world through the collider entry.
    gCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCalculateCombinedFrictionCallback = CombineFriction;
    gCalculateCombinedRestitutionCallback = CombineRestitution;
    // The time step is read inside the hook, so a changed fixedDeltaTime counts from the next
    // call. The hook captures this and must not run once the world is gone.
    hook_ =
        Engine::Current().AddPhaseHook(FramePhase::Physics, [this] { Step(Engine::Current().Time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    // Query jobs may still be reading the structures taken apart below, so they are completed
    // first. The membership changes in this file wait for them in the same way.
    CompleteQueryJobs();
    for (ColliderEntry* entry : order_) {
        if (entry->mode == ColliderEntry::Mode::Own && entry->object) {
            bullet_->RemoveOwnObject(*entry->object);
        }
        // Colliders and rigidbodies can outlive the world. Clearing their marks lets them join
        // another one, since AddCollider and AddBody return early when the marks are set, and
        // keeps a rigidbody from pointing at a destroyed entry.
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
    // Ids rise in joining order and, unlike index, stay fixed for the entry's life, so query
    // results can be ordered by them.
    entry->id = nextId_++;
    entry->collider = &collider;
    entry->slot = collider.Slot();
    entry->owner = collider.gameObject().Get();
    // The entry remembers its place in order_, which lets RemoveCollider take it out without a
    // search.
    entry->index = order_.size();
    order_.push_back(entry.get());
    collidersOn_.emplace(entry->owner, entry.get());
    // No Bullet object is created here; the entry is only marked for later work.
    MarkDirty(*entry);
    byCollider_[&collider] = entry.get();
    // Ownership passes to entries_ last. The raw pointers stored above stay valid because moving
    // the unique_ptr does not move the entry itself.
    entries_.emplace(entry->id, std::move(entry));
    collider.inWorld_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* entry = FindEntry(collider);
    // Cleared even when no entry is found, so the collider can be added again.
    collider.inWorld_ = false;
    if (entry == nullptr) {
        return;
    }
    CompleteQueryJobs();
    DetachBullet(*entry);
    RemoveLeaf(*entry);
    ForgetTouches(entry->id);
    pendingChanges_ = true;  // a body that lost a child rebuilds its compound
    if (entry->queuedAt != ColliderEntry::kNotQueued) {
        // The slot is blanked, not erased, because erasing would shift the positions other queued
        // entries have recorded. Code walking dirty_ or moved_ must therefore skip nulls.
        dirty_[entry->queuedAt] = nullptr;
    }
    if (entry->movedAt != ColliderEntry::kNotQueued) {
        moved_[entry->movedAt] = nullptr;
    }
    EraseFrom(collidersOn_, entry->owner, entry);
    SetBody(*entry, nullptr);
    Unlist(*entry);
    // The last entry fills the gap and takes over its index. Removing B from A, B, C, D leaves A,
    // D, C with D at index 1, so after a removal this order can differ from id order. Removing the
    // last entry assigns it to itself and then pops it.
    order_[entry->index] = order_.back();
    order_[entry->index]->index = entry->index;
    order_.pop_back();
    byCollider_.erase(&collider);
    // Destroys the entry, so everything that reads it has to come earlier.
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
    // The compound starts empty; colliders are considered for it through the subtree marking at
    // the end.
    entry->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, entry->compound.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f));
    entry->body = std::make_unique<btRigidBody>(info);
    // PairFilter reads this pointer and tag together: the tag is what tells it that the pointer is
    // a BodyEntry.
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex(kBodyTag);
    const Transform& transform = TransformOf(*rigidbody.gameObject());
    entry->seenPosition = transform.position();
    entry->seenRotation = transform.rotation();
    const btTransform pose = PoseOf(entry->seenPosition, entry->seenRotation);
    entry->body->setWorldTransform(pose);
    // Bullet keeps a separate interpolation pose, which would otherwise remain at the construction
    // default instead of the object's place.
    entry->body->setInterpolationWorldTransform(pose);
    // While a rigidbody is outside the world it holds its own velocities; they are handed to
    // Bullet here and RemoveBody copies them back.
    entry->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    entry->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    entry->owner = rigidbody.gameObject().Get();
    rigidbody.entry_ = entry.get();
    bodiesOn_.emplace(entry->owner, entry.get());
    bodies_.push_back(std::move(entry));
    // The colliders on the object and below it may become its shapes.
    MarkSubtreeDirty(*rigidbody.gameObject().Get());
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
    // Bullet holds a raw pointer to the body, so it must let go before the entry is destroyed
    // below.
    RemoveBodyFromWorld(*body);
    // The body's colliders in the world's order, as a pass over every collider would meet them.
    std::vector<ColliderEntry*> members = std::move(body->members);
    std::sort(members.begin(), members.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->index < b->index; });
    for (ColliderEntry* entry : members) {
        // Detaching comes before the mode is reset, because the mode is what shows that the
        // collider has a Bullet object of its own.
        if (entry->mode == ColliderEntry::Mode::Own) {
            DetachBullet(*entry);
        }
        entry->mode = ColliderEntry::Mode::None;
        // The colliders stay in the world without this body. The pointer is cleared before the
        // body is destroyed, and the dirty mark has their placement worked out anew.
        entry->body = nullptr;
        entry->childIndex = -1;
        MarkDirty(*entry);
    }
    rigidbody.entry_ = nullptr;
    EraseFrom(bodiesOn_, body->owner, body);
    bodies_.erase(std::find_if(bodies_.begin(), bodies_.end(), [body](const auto& b) { return b.get() == body; }));
    pendingChanges_ = true;
}

void PhysicsWorld::BodySettingsChanged(const Rigidbody& rigidbody) {
    if (rigidbody.entry_ != nullptr) {
        rigidbody.entry_->settingsDirty = true;
        pendingChanges_ = true;
    }
}

void PhysicsWorld::AddBodyToWorld(BodyEntry& body) {
    // The flag makes adding and removing repeatable without registering a body with Bullet twice.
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

// ---- Settings -------------------------------------------------------------------------------------------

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
    // The matrix is kept symmetric, so a lookup works in either order: ignoring 3 and 8 sets bit 8
    // in row 3 and bit 3 in row 8. For a layer paired with itself both lines change the same bit.
    // Both numbers must be within 0..31.
    row1 = ignore ? (row1 | bit2) : (row1 & ~bit2);
    row2 = ignore ? (row2 | bit1) : (row2 & ~bit1);
    // Pairs are filtered when they form: the colliders on the two layers pair again (in the world's order), and
    // the bodies that hold any of them rebuild, which drops their pairs of child shapes. Other pairs stay as they
    // are: the rule of their layers did not change.
    CompleteQueryJobs();
    std::vector<ColliderEntry*> touched = onLayer_[static_cast<std::size_t>(layer1)];
    // Without this test a layer paired with itself would list its colliders twice.
    if (layer2 != layer1) {
        const auto& other = onLayer_[static_cast<std::size_t>(layer2)];
        touched.insert(touched.end(), other.begin(), other.end());
    }
    std::sort(touched.begin(), touched.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->index < b->index; });
    for (ColliderEntry* entry : touched) {
        if (entry->mode == ColliderEntry::Mode::Own) {
            DetachBullet(*entry);
        }
        if (entry->body != nullptr) {
            entry->body->compoundDirty = true;
        }
        MarkDirty(*entry);
    }
    pendingChanges_ = true;
}

}  // namespace corvane::platform
