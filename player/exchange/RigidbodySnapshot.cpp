/*
 * Copies a body's velocities and drags into one value and writes them back, for a captured motion
 * and a configured one alike.
 */
#include "player/exchange/RigidbodySnapshot.h"

namespace corvane {

RigidbodySnapshot RigidbodySnapshot::Capture(const platform::Rigidbody& body) {
    return RigidbodySnapshot{body.velocity(), body.angularVelocity(), body.drag(), body.angularDrag()};
}

void RigidbodySnapshot::Restore(platform::Rigidbody& body) const {
    if (!body.isKinematic()) {
        body.SetVelocity(velocity);
        body.SetAngularVelocity(angularVelocity);
    }
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
}

}  // namespace corvane
