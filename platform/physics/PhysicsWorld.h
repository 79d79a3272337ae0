#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/jobs/JobHandle.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

class btCollisionShape;
class btCollisionObject;
class btCompoundShape;
class btRigidBody;
struct btDbvtNode;

namespace corvane::platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class PhysicsWorld;
struct BodyEntry;

// A collider as the physics world knows it. Everything but `collider` and the Bullet members is plain data that
// queries read, also from job workers; the world changes it only on the main thread while no batch runs.
struct ColliderEntry {
    enum class Mode { None, Own, Child };

    PhysicsWorld* world = nullptr;
    // Given in the order colliders join the world: the order of multi-result queries.
    int id = 0;
    Collider* collider = nullptr;  // main thread only
    std::shared_ptr<ObjectSlot> slot;
    ColliderGeometry geometry;
    int layer = 0;
    bool isTrigger = false;
    BodyEntry* body = nullptr;  // the attached rigidbody

    // Bookkeeping of the main thread.
    static constexpr std::size_t kNotQueued = static_cast<std::size_t>(-1);
    const GameObject* owner = nullptr;
    std::size_t index = 0;              // in the world's list of colliders
    std::size_t queuedAt = kNotQueued;  // in the list of colliders to refresh at the next sync
    std::size_t movedAt = kNotQueued;   // in the list of own objects that Bullet sees moved at the next step
    std::size_t layerAt = kNotQueued;   // in the world's list of the colliders on `layer`
    btDbvtNode* leaf = nullptr;
    Mode mode = Mode::None;
    std::unique_ptr<btCollisionShape> shape;    // Own
    std::unique_ptr<btCollisionObject> object;  // Own: static colliders and triggers
    Vector3 relativePosition;                   // Child: pose in the body's frame
    Quaternion relativeRotation = Quaternion::identity();
    int childIndex = -1;
};

// A rigidbody as the physics world knows it: a Bullet body whose compound shape holds its solid colliders.
struct BodyEntry {
    PhysicsWorld* world = nullptr;
    Rigidbody* rigidbody = nullptr;
    const GameObject* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<ColliderEntry*> children;  // in compound order
    std::vector<ColliderEntry*> members;   // every collider whose `body` this is (children, triggers, left out)
    bool compoundDirty = true;
    bool settingsDirty = true;
    bool inWorld = false;
    Vector3 seenPosition;  // the transform pose after our last read or write
    Quaternion seenRotation = Quaternion::identity();
    Vector3 pendingForce;
    Vector3 pendingTorque;
    Vector3 pendingVelocityChange;
    Vector3 pendingAngularVelocityChange;
    Vector3 stepStartVelocity;
    bool kinematicMove = false;
    // The simulated pose last written to the transform (basis rows, then origin), and the newest change stamp of
    // the transform and its ancestors right after that write; 0 before the first.
    std::array<float, 12> writtenPose{};
    std::uint64_t writtenStamp = 0;
};

// The default physics scene of an engine (an Engine service): Bullet does the broad phase, the dynamics and
// the contacts; the queries run exactly on the colliders' shapes through a tree of their bounds. The world
// steps in FramePhase::Physics and then delivers trigger and collision callbacks.
class PhysicsWorld {
public:
    static constexpr float kContactOffset = 0.01f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, created on first use.
    static PhysicsWorld& Current();

    // Membership (main thread): colliders and bodies join while enabled on an active object.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(const Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void BodySettingsChanged(const Rigidbody& rigidbody);

    // Brings the world up to date with the transforms and collider settings. Completes running batches first.
    void Sync();
    // One simulation step of dt seconds, then the trigger and collision callbacks.
    void Step(float dt);

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool LayersIgnored(int layer1, int layer2) const {
        return ((ignoredLayers_[layer1 & 31] >> (layer2 & 31)) & 1u) != 0;
    }
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);

    // Query filter: layers and whether triggers count.
    struct Filter {
        int layerMask = -1;
        bool hitTriggers = true;
        bool Accepts(const ColliderEntry& entry) const {
            return ((layerMask >> entry.layer) & 1) != 0 && (hitTriggers || !entry.isTrigger);
        }
    };
    bool ResolveTriggers(QueryTriggerInteraction interaction) const {
        return interaction == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                                 : interaction == QueryTriggerInteraction::Collide;
    }
    struct Found {
        const ColliderEntry* entry = nullptr;
        ColliderGeometry::Hit hit;
    };

    // The queries below read the world as of the last Sync and change nothing, so batches run them on several
    // threads at once. direction must be unit length (zero gives nothing).
    bool RaycastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter,
                        Found& nearest) const;
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter,
                    std::vector<Found>& hits) const;
    bool SphereCastNearest(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                           Filter filter, Found& nearest) const;
    void SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, Filter filter,
                       std::vector<Found>& hits) const;
    void OverlapSphere(const Vector3& center, float radius, Filter filter,
                       std::vector<const ColliderEntry*>& found) const;
    // Colliders whose bounds meet the box (no filter).
    void CollidersInBounds(const Bounds& bounds, std::vector<const ColliderEntry*>& found) const;

    static RaycastHit MakeHit(const Found& found);

    // Batched queries read the world from workers: the world completes them before it changes.
    void TrackQueryJob(const JobHandle& handle);
    void CompleteQueryJobs();

    // Test-facing: the entry of a registered collider, or nullptr.
    const ColliderEntry* EntryOf(const Collider& collider) const;

private:
    struct Bullet;
    struct Touch {
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // as seen by the lower id's collider
    };
    struct PendingEvent;

    ColliderEntry* FindEntry(const Collider& collider) const;
    // Queues the collider for a refresh at the next sync, whether or not its transforms changed.
    void MarkDirty(ColliderEntry& entry) {
        if (entry.queuedAt == ColliderEntry::kNotQueued) {
            entry.queuedAt = dirty_.size();
            dirty_.push_back(&entry);
        }
    }
    void MarkMoved(ColliderEntry& entry) {
        if (entry.movedAt == ColliderEntry::kNotQueued) {
            entry.movedAt = moved_.size();
            moved_.push_back(&entry);
        }
    }
    void MoveBulletObjects();
    void FollowChangedTransforms();
    void FollowSubtree(const GameObject& object);
    void MarkSubtreeDirty(const GameObject& object);
    bool RefreshDirty();
    void CheckChangesSeen() const;
    void Refresh(ColliderEntry& entry);
    static BodyEntry* BodyAbove(const GameObject& owner);
    void LeaveOut(ColliderEntry& entry);
    void PlaceLeaf(ColliderEntry& entry);
    void RemoveLeaf(ColliderEntry& entry);
    void Reattach(ColliderEntry& entry, BodyEntry* body, ColliderEntry::Mode mode);
    static void SetBody(ColliderEntry& entry, BodyEntry* body);
    void SetLayer(ColliderEntry& entry, int layer);
    void Unlist(ColliderEntry& entry);
    static void FollowBody(ColliderEntry& entry);
    void AttachBullet(ColliderEntry& entry);
    void DetachBullet(ColliderEntry& entry);
    void RebuildCompound(BodyEntry& body);
    void ApplyBodySettings(BodyEntry& body);
    void SyncBodyPose(BodyEntry& body);
    void AddBodyToWorld(BodyEntry& body);
    void RemoveBodyFromWorld(BodyEntry& body);
    void BeforeStep(float dt);
    void AfterStep();
    void CollectContacts(std::map<std::pair<int, int>, Touch>& touching) const;
    void ReportContacts();
    void DeliverEvents(std::vector<PendingEvent>& events);
    Vector3 StepVelocityOf(const ColliderEntry& entry) const;
    void ForgetTouches(int id);

    std::unique_ptr<Bullet> bullet_;
    std::vector<ColliderEntry*> order_;
    std::array<std::vector<ColliderEntry*>, 32> onLayer_;  // each collider under its synced layer
    std::vector<ColliderEntry*> dirty_;                    // to refresh at the next sync; nullptr where one left since
    // Own objects moved by a sync: only the simulation reads their Bullet poses, so the step updates them, and a
    // query pays for the query tree alone. nullptr where one left since.
    std::vector<ColliderEntry*> moved_;
    // What the world holds on each object, for the sync's walk under the transforms that changed.
    std::unordered_multimap<const GameObject*, ColliderEntry*> collidersOn_;
    std::unordered_multimap<const GameObject*, BodyEntry*> bodiesOn_;
    std::map<int, std::unique_ptr<ColliderEntry>> entries_;
    std::unordered_map<const Collider*, ColliderEntry*> byCollider_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::map<std::pair<int, int>, Touch> touching_;
    std::vector<JobHandle> queryJobs_;
    // Transform::changeCount() as of the last sync, for the debug builds' check of the changed-transform list.
    std::uint64_t syncedChangeCount_ = 0;
    bool pendingChanges_ = true;  // a body's settings or children changed
    int nextId_ = 1;
    bool queriesHitTriggers_ = true;
    Vector3 gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    std::array<std::uint32_t, 32> ignoredLayers_{};
    // Last, so the frame stops calling this world before anything else of it goes.
    Subscription hook_;
};

}  // namespace corvane::platform
