#pragma once

#include <unordered_map>
#include <vector>

#include "platform/character/CharacterCollision.h"
#include "platform/character/CollisionBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

struct ColliderEntry;

// Moves the capsule of its object through the physics world when told to: Move(velocity, dt) slides it along
// what it meets (collide and slide), steps up low obstacles, follows the ground down and reports whether it
// stands on walkable ground. It needs a CapsuleCollider (y axis) and a kinematic Rigidbody on its object and
// adds them in Awake when missing, so that triggers see the character. Main thread only.
class CharacterMovement final : public Behaviour {
public:
    CharacterMovement() = default;
    CharacterMovement(const CharacterMovement& other) = default;

    // Tuning. Ground whose normal is within slopeLimit degrees of up is walkable; obstacles up to stepOffset
    // high are stepped onto; the capsule may stand on an edge while its axis is at most perchOffset past it.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float value) { stepOffset_ = value; }
    float perchOffset() const { return perchOffset_; }
    void SetPerchOffset(float value) { perchOffset_ = value; }

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }

    // On walkable ground and held to it (the ground constraint is not paused).
    bool isGrounded() const { return groundWalkable_ && pauseSeconds_ <= 0.0f; }
    // The ground under the capsule after the last move, walkable or not; empty when nothing is under it.
    Ref<Collider> groundCollider() const { return groundHit_.collider(); }
    Ref<Rigidbody> groundRigidbody() const { return groundHit_.rigidbody(); }
    const RaycastHit& groundHit() const { return groundHit_; }

    // Lets the character leave the ground (a jump): for the given seconds it is neither grounded nor pulled down
    // onto the ground.
    void PauseGroundConstraint(float seconds);

    // Sets the velocity and moves the character by it for deltaTime seconds.
    void Move(const Vector3& newVelocity, float deltaTime);
    void Move(float deltaTime) { Move(velocity_, deltaTime); }

    // Teleports. With updateGround the ground is looked up at the new place at once; otherwise the next move
    // finds it.
    void SetPosition(const Vector3& position, bool updateGround = false);
    Vector3 GetPosition() const;
    void SetRotation(const Quaternion& rotation);
    Quaternion GetRotation() const;

    // Moves pass through an ignored collider as if it were not there.
    void IgnoreCollision(const Ref<Collider>& collider, bool ignore = true);

    // Asked during a move, once per move for each collider the character touches (walls, steps, ground); the
    // last handler's answer counts.
    Delegate<CollisionBehaviour(Collider&)> collisionBehaviourCallback;
    // Raised for each collider the character runs into during a move.
    Event<const CharacterCollision&> Collided;

    void Awake() override;

private:
    struct Capsule {
        Vector3 bottom;  // end-sphere centres relative to the position
        Vector3 top;
        float radius = 0.5f;
    };
    // What a sweep hit, copied out of the world so that callbacks may change the world afterwards.
    struct SweepHit {
        Ref<Collider> collider;
        ColliderGeometry geometry;
        float distance = 0.0f;
        Vector3 point;
        Vector3 normal;
    };

    Capsule CurrentCapsule() const;
    bool Accepts(const ColliderEntry& entry) const;
    bool Sweep(const Vector3& from, const Vector3& displacement, SweepHit& hit) const;
    void SweepAll(const Vector3& from, const Vector3& displacement, std::vector<SweepHit>& hits) const;
    void ResolveOverlaps();
    void SlideMove(Vector3 displacement, bool allowSteps);
    bool TryStep(const Vector3& displacement, const SweepHit& blocker);
    void FindGround(float probe);
    bool IsWalkable(const Vector3& normal) const;
    Vector3 SurfaceNormal(const SweepHit& hit) const;
    CollisionBehaviour BehaviourOf(const Ref<Collider>& collider);
    void Report(const SweepHit& hit, bool walkable);
    void Ride();
    void RememberGroundPose();

    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float perchOffset_ = 0.25f;
    float skinWidth_ = 0.01f;

    Vector3 velocity_;
    float pauseSeconds_ = 0.0f;
    bool groundWalkable_ = false;
    Vector3 groundNormal_ = Vector3::up();
    RaycastHit groundHit_;
    Ref<Rigidbody> rideBody_;
    Vector3 rideBodyPosition_;
    Quaternion rideBodyRotation_ = Quaternion::identity();

    Ref<CapsuleCollider> capsule_;
    Ref<Rigidbody> body_;
    std::vector<Ref<Collider>> ignored_;
    std::unordered_map<const Collider*, CollisionBehaviour> askedThisMove_;

    // Working state of a move.
    Vector3 position_;
    Capsule shape_;
};

}  // namespace corvane::platform
