#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace corvane {

// The part of a body's motion that an exchange freezes and gives back.
struct RigidbodySnapshot {
    platform::Vector3 velocity;
    platform::Vector3 angularVelocity;
    float drag = 0.0f;
    float angularDrag = 0.0f;

    static RigidbodySnapshot Capture(const platform::Rigidbody& body);
    // Velocities only onto a body that is not kinematic; the drags always.
    void Restore(platform::Rigidbody& body) const;
};

}  // namespace corvane
