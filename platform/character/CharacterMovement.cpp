/*
 * Moves a kinematic capsule by sweeping it through the physics world. Move copies the transform's
 * position and the capsule's shape into position_ and shape_, and the helpers push it out of
 * overlaps, carry it with its ground body, slide it and look for ground on that working copy; the
 * transform is written last. On the way velocity_ loses the part that points into what the capsule
 * hits. The ground state found at the end of one move feeds the next, so the order of the steps
 * matters. SetPosition with updateGround runs the ground search alone.
 */
#include "platform/character/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace corvane::platform {

namespace {
// Bounds both the slide loop and the overlap loop; displacement still left after the last slide
// pass is dropped.
constexpr int kSlideIterations = 4;
// Shorter displacements count as no move, which also keeps SweepAll and SlideMove from dividing by
// a length near zero.
constexpr float kTinyMove = 1e-5f;
// How far inwards from a contact point a ray looks for the face under it.
constexpr float kFaceProbe = 2e-3f;
}  // namespace

void CharacterMovement::Awake() {
    capsule_ = GetComponent<CapsuleCollider>();
    if (!capsule_) {
        capsule_ = gameObject()->AddComponent<CapsuleCollider>();
    }
    body_ = GetComponent<Rigidbody>();
    if (!body_) {
        body_ = gameObject()->AddComponent<Rigidbody>();
    }
    // Forces and contacts do not push a kinematic body, so they do not compete with the positions
    // written here.
    body_->SetIsKinematic(true);
}

void CharacterMovement::PauseGroundConstraint(float seconds) {
    // The longer pause wins: with 0.2 s left, a request for 0.1 s changes nothing, and zero cannot
    // cut a pause short.
    pauseSeconds_ = std::max(pauseSeconds_, seconds);
}

Vector3 CharacterMovement::GetPosition() const {
    return transform()->position();
}

Quaternion CharacterMovement::GetRotation() const {
    return transform()->rotation();
}

void CharacterMovement::SetRotation(const Quaternion& rotation) {
    transform()->SetRotation(rotation);
}

void CharacterMovement::SetPosition(const Vector3& position, bool updateGround) {
    transform()->SetPosition(position);
    // Forgotten so that the next Ride does not apply the old ground's motion at the new place.
    rideBody_ = Ref<Rigidbody>();
    if (!updateGround) {
        return;
    }
    askedThisMove_.clear();
    PhysicsWorld::Current().Sync();
    // FindGround sweeps from position_ with shape_, so both must be set first. It may also shift
    // position_ to hold the capsule above the ground, which is why the transform is written a
    // second time below.
    position_ = position;
    shape_ = CurrentCapsule();
    FindGround(stepOffset_ + skinWidth_);
    RememberGroundPose();
    transform()->SetPosition(position_);
}

void CharacterMovement::IgnoreCollision(const Ref<Collider>& collider, bool ignore) {
    // Drops an earlier entry for this collider together with empty references, so ignoring twice
    // leaves one entry and ignore = false needs no further step.
    ignored_.erase(std::remove_if(ignored_.begin(), ignored_.end(),
                                  [&collider](const Ref<Collider>& one) { return !one || one == collider; }),
                   ignored_.end());
    if (ignore && collider) {
        ignored_.push_back(collider);
    }
}

CharacterMovement::Capsule CharacterMovement::CurrentCapsule() const {
    const ColliderGeometry geometry = capsule_->CurrentGeometry();
    const Vector3 position = transform()->position();
    Capsule capsule;
    // Kept relative to the position so that the same shape can be tried at places the transform
    // has not reached.
    capsule.bottom = geometry.SegmentStart() - position;
    capsule.top = geometry.SegmentEnd() - position;
    // An object turned upside down swaps the ends; the ground code measures from bottom, so it
    // must be the lower one.
    if (capsule.top.y < capsule.bottom.y) {
        std::swap(capsule.top, capsule.bottom);
    }
    capsule.radius = geometry.radius;
    return capsule;
}

bool CharacterMovement::Accepts(const ColliderEntry& entry) const {
    if (entry.isTrigger || entry.collider == capsule_.Get()) {
        return false;
    }
    // Other colliders on the character's own body would otherwise block its sweeps.
    if (entry.body != nullptr && entry.body->rigidbody == body_.Get()) {
        return false;
    }
    if (entry.world->LayersIgnored(gameObject()->layer(), entry.layer)) {
        return false;
    }
    return std::none_of(ignored_.begin(), ignored_.end(),
                        [&entry](const Ref<Collider>& one) { return one.Get() == entry.collider; });
}

// Gives the nearest of the hits from SweepAll; hit is left untouched when the result is false.
bool CharacterMovement::Sweep(const Vector3& from, const Vector3& displacement, SweepHit& hit) const {
    std::vector<SweepHit> hits;
    SweepAll(from, displacement, hits);
    if (hits.empty()) {
        return false;
    }
    hit = *std::min_element(hits.begin(), hits.end(),
                            [](const SweepHit& a, const SweepHit& b) { return a.distance < b.distance; });
    return true;
}

// Appends hits in no particular order. The cast runs skinWidth_ past the displacement, so a
// surface just beyond the end is seen and callers can stop short of it: for a move of 0.1 and a
// wall at 0.105, the cast of 0.11 hits and SlideMove travels 0.095, leaving a gap of 0.01.
void CharacterMovement::SweepAll(const Vector3& from, const Vector3& displacement, std::vector<SweepHit>& hits) const {
    const float length = displacement.magnitude();
    if (length < kTinyMove) {
        return;
    }
    const Vector3 direction = displacement / length;
    const Vector3 a = from + shape_.bottom;
    const Vector3 b = from + shape_.top;
    // A box around the capsule at both ends of the path picks the candidates, so the exact cast
    // runs only on colliders near it.
    Bounds reach(a, Vector3::zero());
    reach.Encapsulate(b);
    reach.Encapsulate(a + displacement);
    reach.Encapsulate(b + displacement);
    reach.Expand(2.0f * (shape_.radius + skinWidth_));
    std::vector<const ColliderEntry*> candidates;
    PhysicsWorld::Current().CollidersInBounds(reach, candidates);
    for (const ColliderEntry* entry : candidates) {
        ColliderGeometry::Hit one;
        if (Accepts(*entry) && entry->geometry.CapsuleCast(a, b, shape_.radius, direction, length + skinWidth_, one)) {
            hits.push_back({Ref<Collider>(entry->collider), entry->geometry, one.distance, one.point, one.normal});
        }
    }
}

void CharacterMovement::ResolveOverlaps() {
    // Pushing out of one collider may push into another, so candidates are gathered again until a
    // pass moves nothing or the passes run out.
    for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
        const Vector3 a = position_ + shape_.bottom;
        const Vector3 b = position_ + shape_.top;
        Bounds around(a, Vector3::zero());
        around.Encapsulate(b);
        around.Expand(2.0f * shape_.radius);
        std::vector<const ColliderEntry*> candidates;
        PhysicsWorld::Current().CollidersInBounds(around, candidates);
        bool moved = false;
        for (const ColliderEntry* entry : candidates) {
            Vector3 direction;
            float depth = 0.0f;
            // The ends are computed again from position_ because an earlier candidate in this pass
            // may have moved it.
            if (Accepts(*entry) && entry->geometry.CapsulePenetration(position_ + shape_.bottom, position_ + shape_.top,
                                                                      shape_.radius, direction, depth)) {
                // The extra half skin leaves a gap rather than exact contact: a depth of 0.02
                // moves the capsule by 0.025.
                position_ += direction * (depth + 0.5f * skinWidth_);
                moved = true;
            }
        }
        if (!moved) {
            return;
        }
    }
}

bool CharacterMovement::IsWalkable(const Vector3& normal) const {
    // The small tolerance lets a slope built at exactly the limit pass in spite of rounding.
    return Vector3::Angle(normal, Vector3::up()) <= slopeLimit_ + 0.01f;
}

// The normal of the face under a contact point: the same as the sweep's normal on a face or a slope, but the
// top face's normal where the capsule rests on an edge.
Vector3 CharacterMovement::SurfaceNormal(const SweepHit& hit) const {
    // The ray starts 0.002 further from the capsule's axis than the contact and 0.002 above it,
    // then runs 0.008 down. A contact straight below the axis has no outward direction, so it is
    // probed in place. The axis comes from position_, which must match the place the sweep started
    // from.
    Vector3 outward = Vector3::ProjectOnPlane(hit.point - (position_ + shape_.bottom), Vector3::up());
    outward = outward.sqrMagnitude() > 1e-12f ? outward.normalized() * kFaceProbe : Vector3::zero();
    ColliderGeometry::Hit face;
    if (hit.geometry.Raycast(hit.point + outward + Vector3::up() * kFaceProbe, Vector3::down(), 4.0f * kFaceProbe,
                             face)) {
        return face.normal;
    }
    return hit.normal;
}

CollisionBehaviour CharacterMovement::BehaviourOf(const Ref<Collider>& collider) {
    Collider* target = collider.Get();
    if (target == nullptr || !collisionBehaviourCallback.HasHandlers()) {
        return CollisionBehaviour::Default;
    }
    // One answer per collider holds for the whole move, so steps, ground and riding agree even if
    // the handler would now answer differently.
    const auto known = askedThisMove_.find(target);
    if (known != askedThisMove_.end()) {
        return known->second;
    }
    CollisionBehaviour answer = CollisionBehaviour::Default;
    Engine::Guard(this, [&] { answer = collisionBehaviourCallback.Invoke(*target); });
    askedThisMove_[target] = answer;
    return answer;
}

void CharacterMovement::Report(const SweepHit& hit, bool walkable) {
    // Called for its side effect: the callback is asked about walls too, even when nobody listens
    // to Collided. The collider is checked afterwards because the callback may change the world.
    BehaviourOf(hit.collider);
    if (!Collided.HasHandlers() || !hit.collider) {
        return;
    }
    // SlideMove reports before it trims velocity_, so handlers see the speed of the impact.
    CharacterCollision collision{hit.collider, hit.point, hit.normal, velocity_, walkable};
    Engine::Guard(this, [&] { Collided.Raise(collision); });
}

void CharacterMovement::SlideMove(Vector3 displacement, bool allowSteps) {
    for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
        const float length = displacement.magnitude();
        if (length < kTinyMove) {
            return;
        }
        SweepHit hit;
        if (!Sweep(position_, displacement, hit)) {
            position_ += displacement;
            return;
        }
        const Vector3 direction = displacement / length;
        // A hit nearer than the skin gives zero instead of a move backwards; one found in the
        // cast's extra length cannot carry the capsule past the requested distance.
        const float travel = std::clamp(hit.distance - skinWidth_, 0.0f, length);
        position_ += direction * travel;
        const Vector3 remaining = direction * (length - travel);
        const bool walkable = IsWalkable(hit.normal);
        Report(hit, walkable);
        // Only an unwalkable blocker is worth a step. A successful step has used up the remaining
        // displacement, so the slide ends here.
        if (allowSteps && !walkable && groundWalkable_ && TryStep(remaining, hit)) {
            return;
        }
        Vector3 normal = hit.normal;
        displacement = Vector3::ProjectOnPlane(remaining, normal);
        // With normal (-0.8, 0.6, 0) and (0.1, 0, 0) left to go, plain projection gives (0.036,
        // 0.048, 0), a climb. The flattened normal (-1, 0, 0) leaves nothing. Upward motion the
        // character already had, as in a jump, is kept.
        if (!walkable && normal.y > 0.0f && displacement.y > std::max(remaining.y, 0.0f)) {
            // A steep face is a wall, not a ramp: sliding along it must not lift the character.
            normal.y = 0.0f;
            normal = normal.sqrMagnitude() > 1e-12f ? normal.normalized() : hit.normal;
            displacement = Vector3::ProjectOnPlane(remaining, normal);
        }
        // Only velocity into the surface is removed; velocity already leading away from it stays.
        if (Vector3::Dot(velocity_, normal) < 0.0f) {
            velocity_ = Vector3::ProjectOnPlane(velocity_, normal);
        }
    }
}

// Tries the move as up, across and down, and changes position_ only if it ends on higher walkable
// ground. With the capsule 0.01 above the floor and a box 0.2 high, it rises 0.3 to 0.31, moves
// over the box, finds the top 0.11 below and lands at 0.21.
bool CharacterMovement::TryStep(const Vector3& displacement, const SweepHit& blocker) {
    if (HasFlag(BehaviourOf(blocker.collider), CollisionBehaviour::CanNotStepOn)) {
        return false;
    }
    const Vector3 across = Vector3::ProjectOnPlane(displacement, Vector3::up());
    if (across.magnitude() < kTinyMove) {
        return false;
    }
    const Vector3 start = position_;
    SweepHit hit;
    float rise = stepOffset_;
    // A low ceiling shortens the rise: hit at 0.2, it leaves 0.19.
    if (Sweep(start, Vector3::up() * rise, hit)) {
        rise = std::max(0.0f, hit.distance - skinWidth_);
    }
    Vector3 raised = start + Vector3::up() * rise;
    if (Sweep(raised, across, hit)) {
        const float forward = std::max(0.0f, hit.distance - skinWidth_);
        // Blocked at once even when raised, so the obstacle is too high to step onto.
        if (forward < kTinyMove) {
            return false;
        }
        raised += across.normalized() * forward;
    } else {
        raised += across;
    }
    // SurfaceNormal measures from position_, so the raised place must be set before the test; each
    // failure below puts start back.
    position_ = raised;
    if (!Sweep(raised, Vector3::down() * (rise + skinWidth_), hit) || !IsWalkable(SurfaceNormal(hit)) ||
        HasFlag(BehaviourOf(hit.collider), CollisionBehaviour::CanNotStepOn)) {
        position_ = start;
        return false;
    }
    const Vector3 landed = raised + Vector3::down() * std::max(0.0f, hit.distance - skinWidth_);
    // Coming down no higher than before is not a step, so the caller slides along the blocker
    // instead.
    if (landed.y <= start.y + kTinyMove) {
        position_ = start;
        return false;
    }
    position_ = landed;
    return true;
}

void CharacterMovement::FindGround(float probe) {
    // groundNormal_ keeps its old value when nothing is found, so it may be read only while
    // groundWalkable_ is true.
    groundWalkable_ = false;
    groundHit_ = RaycastHit();
    std::vector<SweepHit> hits;
    SweepAll(position_, Vector3::down() * probe, hits);
    if (hits.empty()) {
        return;
    }
    // Nearest first: the loop can stop at the first ground that qualifies, and hits.front() is the
    // nearest obstacle of any kind.
    std::sort(hits.begin(), hits.end(), [](const SweepHit& a, const SweepHit& b) { return a.distance < b.distance; });
    // The nearest ground the capsule may stand on; an edge it only leans against does not hide the floor below.
    const SweepHit* ground = nullptr;
    Vector3 groundNormal;
    for (const SweepHit& hit : hits) {
        const Vector3 surface = SurfaceNormal(hit);
        const float offAxis =
            Vector3::ProjectOnPlane(hit.point - (position_ + shape_.bottom), Vector3::up()).magnitude();
        // A face normal more than a degree away from the sweep's normal means the capsule rests on
        // an edge. With a perchOffset_ of 0.25, an edge 0.2 from the axis can hold it and one at
        // 0.3 cannot.
        const bool onEdge = Vector3::Angle(surface, hit.normal) > 1.0f;
        const bool perchOk = !onEdge || (offAxis <= perchOffset_ &&
                                         !HasFlag(BehaviourOf(hit.collider), CollisionBehaviour::CanNotPerchOn));
        if (hit.collider && IsWalkable(surface) && perchOk) {
            ground = &hit;
            groundNormal = surface;
            break;
        }
    }
    // Without walkable ground the nearest hit is still reported, so groundHit() can name a steep
    // face while isGrounded() is false.
    const SweepHit& reported = ground != nullptr ? *ground : hits.front();
    groundHit_.point = reported.point;
    groundHit_.normal = ground != nullptr ? groundNormal : SurfaceNormal(reported);
    groundHit_.distance = reported.distance;
    groundHit_.SetCollider(reported.collider);
    BehaviourOf(reported.collider);
    if (ground == nullptr) {
        return;
    }
    groundWalkable_ = true;
    groundNormal_ = groundNormal;
    if (pauseSeconds_ <= 0.0f) {
        // Held at the skin width above the ground, up or down, but never pulled into a nearer obstacle.
        const float drop = std::min(ground->distance, hits.front().distance + skinWidth_) - skinWidth_;
        // With a skin of 0.01, ground at 0.05 moves the capsule down 0.04; a steep edge at 0.02 in
        // front of it limits that to 0.02; ground at 0.004 gives -0.006, a lift.
        position_ += Vector3::down() * drop;
        if (Vector3::Dot(velocity_, groundNormal) < 0.0f) {
            velocity_ = Vector3::ProjectOnPlane(velocity_, groundNormal);
        }
    }
}

void CharacterMovement::Ride() {
    Rigidbody* ground = rideBody_.Get();
    if (ground == nullptr || HasFlag(BehaviourOf(groundHit_.collider()), CollisionBehaviour::CanNotRideOn)) {
        return;
    }
    const Vector3 position = ground->position();
    const Quaternion rotation = ground->rotation();
    if (position == rideBodyPosition_ && rotation == rideBodyRotation_) {
        return;
    }
    // The character's place in the body's frame at the remembered pose, turned and moved to the
    // pose of now. If the body turns 90 degrees about up, a character at (0, 0, 1) from its centre
    // goes to (1, 0, 0). SlideMove carries it there so that walls still stop it, without stepping;
    // its own rotation is unchanged.
    const Vector3 local = Quaternion::Inverse(rideBodyRotation_) * (position_ - rideBodyPosition_);
    SlideMove(position + rotation * local - position_, false);
}

// Must follow FindGround, which decides the ground and the final height; the next Ride measures
// the body's motion from the pose stored here.
void CharacterMovement::RememberGroundPose() {
    rideBody_ = Ref<Rigidbody>();
    if (!isGrounded()) {
        return;
    }
    const Ref<Rigidbody> ground = groundHit_.rigidbody();
    if (!ground || HasFlag(BehaviourOf(groundHit_.collider()), CollisionBehaviour::CanNotRideOn)) {
        return;
    }
    rideBody_ = ground;
    rideBodyPosition_ = ground->position();
    rideBodyRotation_ = ground->rotation();
}

void CharacterMovement::Move(const Vector3& newVelocity, float deltaTime) {
    velocity_ = newVelocity;
    // Written as a negation so that NaN is rejected too; the new velocity is kept either way.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    askedThisMove_.clear();
    PhysicsWorld::Current().Sync();
    position_ = transform()->position();
    shape_ = CurrentCapsule();
    // Read before the pause counts down, so the move in which a pause runs out still counts as
    // airborne and uses the short ground probe.
    const bool wasGrounded = isGrounded();
    pauseSeconds_ = std::max(0.0f, pauseSeconds_ - deltaTime);
    ResolveOverlaps();
    if (wasGrounded) {
        Ride();
    }
    Vector3 displacement = velocity_ * deltaTime;
    // Takes out the part that presses into the ground, such as gravity, so the slide is not spent
    // on the floor: on flat ground (2, -1, 0) moves as (2, 0, 0).
    if (wasGrounded && pauseSeconds_ <= 0.0f && Vector3::Dot(displacement, groundNormal_) < 0.0f) {
        displacement = Vector3::ProjectOnPlane(displacement, groundNormal_);
    }
    SlideMove(displacement, true);
    // The pause is read again because a callback during the slide may have started a jump. Held to
    // the ground, the probe reaches 0.31 with the default values and follows a drop of 0.2; in the
    // air it reaches only 0.02, so landing needs near contact.
    const bool holdToGround = wasGrounded && pauseSeconds_ <= 0.0f;
    FindGround(holdToGround ? stepOffset_ + skinWidth_ : 2.0f * skinWidth_);
    RememberGroundPose();
    // Written once, at the end, so handlers called during the move still read the starting
    // position from GetPosition.
    transform()->SetPosition(position_);
}

}  // namespace corvane::platform
