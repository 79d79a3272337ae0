#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace corvane::platform {

namespace {
constexpr float kMinimumMass = 1e-7f;
constexpr float kMaximumMass = 1e9f;

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
}  // namespace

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
    if (entry_ != nullptr && Engine::HasCurrent()) {
        PhysicsWorld::Current().RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (entry_ != nullptr) {
        PhysicsWorld::Current().RemoveBody(*this);
    }
}

// The transform always holds the body's pose: the world writes it after each step and reads it before.
Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(position); }

Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

Vector3 Rigidbody::velocity() const {
    return entry_ != nullptr ? FromBt(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (entry_ == nullptr) {
        velocity_ = velocity;
        return;
    }
    entry_->body->setLinearVelocity(ToBt(velocity));
    if (velocity.sqrMagnitude() > 0.0f) {
        entry_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ != nullptr ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    Vector3 capped = angularVelocity;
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

void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.0f, drag); }

void Rigidbody::SetAngularDrag(float angularDrag) { angularDrag_ = std::max(0.0f, angularDrag); }

void Rigidbody::SetMass(float mass) {
    mass_ = std::clamp(mass, kMinimumMass, kMaximumMass);
    if (entry_ != nullptr) {
        PhysicsWorld::Current().BodySettingsChanged(*this);
    }
}

#define CORVANE_BODY_SETTING(Setter, field, Type)                   \
    void Rigidbody::Setter(Type value) {                            \
        if (field == value) {                                       \
            return;                                                 \
        }                                                           \
        field = value;                                              \
        if (entry_ != nullptr) {                                    \
            PhysicsWorld::Current().BodySettingsChanged(*this);     \
        }                                                           \
    }

CORVANE_BODY_SETTING(SetUseGravity, useGravity_, bool)
CORVANE_BODY_SETTING(SetIsKinematic, isKinematic_, bool)
CORVANE_BODY_SETTING(SetFreezeRotation, freezeRotation_, bool)
CORVANE_BODY_SETTING(SetCollisionDetectionMode, collisionDetectionMode_, CollisionDetectionMode)
CORVANE_BODY_SETTING(SetSleepThreshold, sleepThreshold_, float)
CORVANE_BODY_SETTING(SetAutomaticInertiaTensor, automaticInertiaTensor_, bool)

#undef CORVANE_BODY_SETTING

void Rigidbody::SetMaxAngularVelocity(float maxAngularVelocity) {
    maxAngularVelocity_ = std::max(0.0f, maxAngularVelocity);
}

Vector3 Rigidbody::inertiaTensor() const {
    if (entry_ != nullptr && !isKinematic_) {
        const btVector3 inverse = entry_->body->getInvInertiaDiagLocal();
        auto invert = [](btScalar value) { return value != 0.0f ? 1.0f / value : 0.0f; };
        return Vector3(invert(inverse.x()), invert(inverse.y()), invert(inverse.z()));
    }
    return inertiaTensor_;
}

void Rigidbody::SetInertiaTensor(const Vector3& inertiaTensor) {
    inertiaTensor_ = inertiaTensor;
    automaticInertiaTensor_ = false;
    if (entry_ != nullptr) {
        PhysicsWorld::Current().BodySettingsChanged(*this);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (entry_ == nullptr || isKinematic_) {
        return;
    }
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
    if (entry_ == nullptr || isKinematic_) {
        return;
    }
    // The force acts at the body's nearest collider point to the explosion.
    const Vector3 centerOfMass = position();
    Vector3 point = centerOfMass;
    float distance = Vector3::Distance(centerOfMass, explosionPosition);
    for (const ColliderEntry* child : entry_->children) {
        const Vector3 closest = child->collider->ClosestPoint(explosionPosition);
        const float d = Vector3::Distance(closest, explosionPosition);
        if (child == entry_->children.front() || d < distance) {
            point = closest;
            distance = d;
        }
    }
    if (explosionRadius > 0.0f && distance > explosionRadius) {
        return;
    }
    const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 center = explosionPosition;
    center.y -= upwardsModifier;
    Vector3 direction = point - center;
    if (direction.sqrMagnitude() < 1e-12f) {
        direction = centerOfMass - center;
    }
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    const Vector3 force = direction.normalized() * (explosionForce * falloff);
    AddForce(force, mode);
    const Vector3 torque = Vector3::Cross(point - centerOfMass, force);
    const btMatrix3x3& inverseInertia = entry_->body->getInvInertiaTensorWorld();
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

void Rigidbody::MovePosition(const Vector3& position) { pendingPosition_ = position; }

void Rigidbody::MoveRotation(const Quaternion& rotation) { pendingRotation_ = Quaternion::Normalize(rotation); }

bool Rigidbody::IsSleeping() const {
    return entry_ != nullptr && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (entry_ != nullptr && !isKinematic_) {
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
