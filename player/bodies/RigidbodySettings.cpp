/*
 * Takes a snapshot of the rigidbody values that holding changes and writes it back, so the held
 * preset and the body's own values go through the same Apply.
 */
#include "player/bodies/RigidbodySettings.h"

namespace corvane {

RigidbodySettings RigidbodySettings::Capture(const platform::Rigidbody& body) {
    // Filled by position: the order must follow the struct's fields, since swapped floats would
    // still compile.
    return RigidbodySettings{body.mass(),
                             body.drag(),
                             body.angularDrag(),
                             body.maxAngularVelocity(),
                             body.useGravity(),
                             body.automaticInertiaTensor(),
                             body.collisionDetectionMode()};
}

void RigidbodySettings::Apply(platform::Rigidbody& body) const {
    body.SetAutomaticInertiaTensor(automaticInertiaTensor);
    body.SetMass(mass);
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    body.SetMaxAngularVelocity(maxAngularVelocity);
    body.SetUseGravity(useGravity);
    body.SetCollisionDetectionMode(collisionDetectionMode);
}

}  // namespace corvane
