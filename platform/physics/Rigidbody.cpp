/*
 * Implements a rigid body component whose live state sits in a Bullet body while entry_ is set,
 * and in its own fields otherwise. Enabling and disabling the component adds it to and removes it
 * from the physics world. Changes to settings the Bullet body is built from go through
 * ChangeSetting, which notifies the world. Forces and pose moves are not applied at once but
 * gathered as pending values, while velocities are written straight to Bullet.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldBullet.h"

namespace corvane::platform {

namespace {
// A lower bound above zero also keeps the division by mass_ in AddForce from dividing by zero.
constexpr float kMinimumMass = 1e-7f;
constexpr float kMaximumMass = 1e9f;

// A NaN or infinite input would spread through the whole simulation: it is refused with an error, as the
// engine does.
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Hands valid back so that callers can log and branch in one expression. Callers test it before
// entry_, so bad input is reported even when the body is outside the world.
bool Accept(bool valid, const char* what, const Rigidbody& body) {
    if (!valid) {
        Debug::LogError(std::string(what) + " assign attempt for '" + body.name() + "' is not valid.", &body);
    }
    return valid;
}
}  // namespace

// Velocities are read through the getters, because the fields may be out of date while the other
// body is in the world. The entry and the pending moves are not copied, so the copy starts outside
// the world with no move waiting.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      freezeRotation_(other.freezeRotation_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      collisionDetectionMode_(other.collisionDetectionMode_),
      sleepThreshold_(other.sleepThreshold_),
      automaticInertiaTensor_(other.automaticInertiaTensor_),
      inertiaTensor_(other.inertiaTensor_) {}

Rigidbody::~Rigidbody() {
    // A body can be destroyed after the engine is gone, and then there is no current world to ask
    // for.
    if (entry_ != nullptr && Engine::HasCurrent()) {
        PhysicsWorld::Current().RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (entry_ != nullptr) {
        PhysicsWorld::Current().RemoveBody(*this);
    }
}

// The transform always holds the body's pose: the world writes it after each step and reads it before.
Vector3 Rigidbody::position() const {
    return transform()->position();
}

// Changes the transform immediately, whereas MovePosition leaves a request for the next step.
void Rigidbody::SetPosition(const Vector3& position) {
    transform()->SetPosition(position);
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform()->SetRotation(rotation);
}

Vector3 Rigidbody::velocity() const {
    return entry_ != nullptr ? FromBt(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Accept(Finite(velocity), "velocity", *this)) {
        return;
    }
    if (entry_ == nullptr) {
        velocity_ = velocity;
        return;
    }
    entry_->body->setLinearVelocity(ToBt(velocity));
    // Setting a velocity does not wake a Bullet body by itself, so a sleeping one would ignore it.
    // A zero velocity leaves the sleep state as it is.
    if (velocity.sqrMagnitude() > 0.0f) {
        entry_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ != nullptr ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Accept(Finite(angularVelocity), "angularVelocity", *this)) {
        return;
    }
    Vector3 capped = angularVelocity;
    // Keeps the axis and shortens the length: with a cap of 7, (0, 10, 0) becomes (0, 7, 0). An
    // infinite cap is never exceeded.
    if (capped.magnitude() > maxAngularVelocity_) {
        capped = capped.normalized() * maxAngularVelocity_;
    }
    if (entry_ == nullptr) {
        angularVelocity_ = capped;
        return;
    }
    entry_->body->setAngularVelocity(ToBt(capped));
    if (capped.sqrMagnitude() > 0.0f) {
        entry_->body->activate(true);
    }
}

void Rigidbody::SetDrag(float drag) {
    // The argument order matters for NaN: the comparison fails and std::max returns its first
    // argument, 0.
    drag_ = std::max(0.0f, drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(0.0f, angularDrag);
}

void Rigidbody::SetMass(float mass) {
    if (!Accept(!std::isnan(mass), "mass", *this)) {
        return;
    }
    // Infinity is clamped to the upper bound, but NaN would pass through std::clamp, hence the
    // check above.
    const float clamped = std::clamp(mass, kMinimumMass, kMaximumMass);
    // std::exchange stores the new value and returns the old one, so the world is told only about
    // real changes.
    ChangeSetting(std::exchange(mass_, clamped) != clamped);
}

void Rigidbody::ChangeSetting(bool changed) {
    // Outside the world there is no Bullet body to rebuild, so storing the field is enough.
    if (changed && entry_ != nullptr) {
        PhysicsWorld::Current().BodySettingsChanged(*this);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    ChangeSetting(std::exchange(useGravity_, useGravity) != useGravity);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    ChangeSetting(std::exchange(isKinematic_, isKinematic) != isKinematic);
}

void Rigidbody::SetFreezeRotation(bool freezeRotation) {
    ChangeSetting(std::exchange(freezeRotation_, freezeRotation) != freezeRotation);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    ChangeSetting(std::exchange(collisionDetectionMode_, mode) != mode);
}

void Rigidbody::SetSleepThreshold(float sleepThreshold) {
    ChangeSetting(std::exchange(sleepThreshold_, sleepThreshold) != sleepThreshold);
}

void Rigidbody::SetAutomaticInertiaTensor(bool automatic) {
    ChangeSetting(std::exchange(automaticInertiaTensor_, automatic) != automatic);
}

void Rigidbody::SetMaxAngularVelocity(float maxAngularVelocity) {
    // Applies to later SetAngularVelocity calls; the current velocity is not capped again here.
    maxAngularVelocity_ = std::max(0.0f, maxAngularVelocity);
}

Vector3 Rigidbody::inertiaTensor() const {
    if (entry_ != nullptr && !isKinematic_) {
        const btVector3 inverse = entry_->body->getInvInertiaDiagLocal();
        // Bullet keeps the inverse of each diagonal element, so 0.25 reads back as 4. An inverse
        // of 0 means the axis cannot be turned, and is reported as 0 instead of dividing by it.
        auto invert = [](btScalar value) { return value != 0.0f ? 1.0f / value : 0.0f; };
        return Vector3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()));
    }
    return inertiaTensor_;
}

void Rigidbody::SetInertiaTensor(const Vector3& inertiaTensor) {
    inertiaTensor_ = inertiaTensor;
    // Written directly rather than through its setter, so that the two changes cause a single
    // notification.
    automaticInertiaTensor_ = false;
    ChangeSetting(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Accept(Finite(force), "force", *this) || entry_ == nullptr || isKinematic_) {
        return;
    }
    // Two accumulators serve four modes. With mass 2 and an input of 10, Force adds 10 and
    // Acceleration 20 to the pending force, while Impulse adds 5 and VelocityChange 10 to the
    // pending velocity change.
    switch (mode) {
        case ForceMode::Force:
            entry_->pendingForce += force;
            break;
        case ForceMode::Acceleration:
            entry_->pendingForce += force * mass_;
            break;
        case ForceMode::Impulse:
            entry_->pendingVelocityChange += force / mass_;
            break;
        case ForceMode::VelocityChange:
            entry_->pendingVelocityChange += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    const bool valid = std::isfinite(explosionForce) && Finite(explosionPosition) && !std::isnan(explosionRadius) &&
                       std::isfinite(upwardsModifier);
    if (!Accept(valid, "explosion force", *this) || entry_ == nullptr || isKinematic_) {
        return;
    }
    // The force acts at the body's nearest collider point to the explosion.
    const Vector3 centerOfMass = position();
    Vector3 point = centerOfMass;
    float distance = Vector3::Distance(centerOfMass, explosionPosition);
    for (const ColliderEntry* child : entry_->children) {
        const Vector3 closest = child->collider->ClosestPoint(explosionPosition);
        const float d = Vector3::Distance(closest, explosionPosition);
        // The first collider replaces the body position even if it is farther away, so that
        // position counts only for a body without colliders.
        if (child == entry_->children.front() || d < distance) {
            point = closest;
            distance = d;
        }
    }
    if (explosionRadius > 0.0f && distance > explosionRadius) {
        return;
    }
    // With radius 10, a distance of 4 gives 0.6 and a distance of 10 gives 0. An infinite radius
    // gives full force.
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 center = explosionPosition;
    center.y -= upwardsModifier;
    Vector3 direction = point - center;
    // When the nearest point coincides with the lowered centre there is no direction to normalise,
    // so the push goes toward the body position instead. If that coincides too, nothing is
    // applied.
    if (direction.sqrMagnitude() < 1e-12f) {
        direction = centerOfMass - center;
    }
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    const Vector3 force = direction.normalized() * (explosionForce * falloff);
    AddForce(force, mode);
    // The lever arm runs from the body position to the contact point; without colliders it is
    // zero, and so is the torque.
    const Vector3 torque = Vector3::Cross(point - centerOfMass, force);
    const btMatrix3x3& inverseInertia = entry_->body->getInvInertiaTensorWorld();
    // Mirrors the modes of AddForce for rotation. The two instant modes go through the world-space
    // inverse inertia to become a change of angular velocity, and the modes that ignore mass first
    // multiply by it, since their force is per unit of mass.
    switch (mode) {
        case ForceMode::Force:
            entry_->pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            entry_->pendingTorque += torque * mass_;
            break;
        case ForceMode::Impulse:
            entry_->pendingAngularVelocityChange += FromBt(inverseInertia * ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            entry_->pendingAngularVelocityChange += FromBt(inverseInertia * ToBt(torque * mass_));
            break;
    }
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (Accept(Finite(position), "position", *this)) {
        // Kept even while the body is outside the world; a later call replaces a request still
        // waiting.
        pendingPosition_ = position;
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    // A zero quaternion is refused because it has no length to normalise by.
    const bool valid = std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                       std::isfinite(rotation.w) && Quaternion::Dot(rotation, rotation) > 0.0f;
    if (Accept(valid, "rotation", *this)) {
        pendingRotation_ = Quaternion::Normalize(rotation);
    }
}

bool Rigidbody::IsSleeping() const {
    // Bullet's intermediate state of wanting deactivation does not count as asleep.
    return entry_ != nullptr && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (entry_ != nullptr && !isKinematic_) {
        // Clearing both velocities first keeps the body from resuming its old motion when it
        // wakes. Forces already pending are left in place.
        entry_->body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        entry_->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        entry_->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (entry_ != nullptr && !isKinematic_) {
        entry_->body->activate(true);
    }
}

}  // namespace corvane::platform
