#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionDetectionMode.h"
#include "platform/physics/ForceMode.h"

namespace corvane::platform {

struct BodyEntry;

// Puts the colliders of its object and of its children under the physics simulation. A kinematic body moves
// only when told to (MovePosition, MoveRotation, its transform) and pushes dynamic bodies it meets; a dynamic
// body moves under gravity, forces and contacts and writes its pose to the transform after each step.
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Setting the position or rotation teleports the body and its transform.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second, world space.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Damping: each step scales the velocity by max(0, 1 - drag * step).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    // Clamped to 1e-7..1e9 as in the engine.
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freezeRotation);
    // Radians per second; infinity means no cap.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float maxAngularVelocity);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float sleepThreshold);
    // While on, the inertia tensor follows the colliders and the mass; setting a tensor turns it off.
    bool automaticInertiaTensor() const { return automaticInertiaTensor_; }
    void SetAutomaticInertiaTensor(bool automatic);
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& inertiaTensor);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from explosionPosition with explosionForce scaled by 1 - distance / radius (full force
    // at any distance when explosionRadius is 0; nothing beyond the radius). The distance is to the nearest point
    // of the body's colliders, where the force applies; a non-zero upwardsModifier lowers the centre by that much
    // for the direction, so bodies are thrown upwards more.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Moves the body to the pose during the next step (a kinematic body sweeps there, pushing others).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Settings the Bullet body is built from: a change rebuilds it before the next step or query.
    void ChangeSetting(bool changed);

    BodyEntry* entry_ = nullptr;  // set while the body is in the physics world
    Vector3 velocity_;
    Vector3 angularVelocity_;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float maxAngularVelocity_ = 7.0f;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    float sleepThreshold_ = 0.005f;
    bool automaticInertiaTensor_ = true;
    Vector3 inertiaTensor_ = Vector3::one();
    std::optional<Vector3> pendingPosition_;
    std::optional<Quaternion> pendingRotation_;
};

}  // namespace corvane::platform
