#pragma once

#include "platform/physics/CollisionDetectionMode.h"
#include "platform/physics/Rigidbody.h"

namespace corvane {

// The part of a body's configuration that locking it in a holder's hands changes.
struct RigidbodySettings {
    float mass = 0.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    float maxAngularVelocity = 0.0f;
    bool useGravity = false;
    bool automaticInertiaTensor = false;
    platform::CollisionDetectionMode collisionDetectionMode = platform::CollisionDetectionMode::Discrete;

    static RigidbodySettings Capture(const platform::Rigidbody& body);
    // The inertia-tensor switch first, so the mass written after it is taken with the tensor rule it needs.
    void Apply(platform::Rigidbody& body) const;
};

}  // namespace corvane
