/*
 * Works out the other party of a collision on demand from its collider: transform() prefers the
 * attached rigidbody's transform over the collider's, and gameObject() follows whatever
 * transform() chose. When the collider reference is empty, all three lookups return empty
 * references instead of failing.
 */
#include "platform/physics/Collision.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

Collision::Collision(Ref<Collider> other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts)
    : collider_(std::move(other)), relativeVelocity_(relativeVelocity), contacts_(std::move(contacts)) {}

Ref<Rigidbody> Collision::rigidbody() const {
    return collider_ ? collider_->attachedRigidbody() : Ref<Rigidbody>();
}

Ref<Transform> Collision::transform() const {
    if (const Ref<Rigidbody> body = rigidbody()) {
        return body->transform();
    }
    return collider_ ? collider_->transform() : Ref<Transform>();
}

Ref<GameObject> Collision::gameObject() const {
    const Ref<Transform> own = transform();
    return own ? own->gameObject() : Ref<GameObject>();
}

const ContactPoint& Collision::GetContact(int index) const {
    // The unsigned cast below relies on this test, since a negative index would wrap to a huge
    // one. Without contacts, index 0 already throws.
    if (index < 0 || index >= contactCount()) {
        throw IndexOutOfRangeError("Contact index " + std::to_string(index) + " is outside 0.." +
                                   std::to_string(contactCount() - 1));
    }
    return contacts_[static_cast<std::size_t>(index)];
}

}  // namespace corvane::platform
