/*
 * Resolves the rigidbody and transform of a query hit on demand from its collider, so both come
 * back empty when the hit has none.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

Ref<Rigidbody> RaycastHit::rigidbody() const {
    return collider_ ? collider_->attachedRigidbody() : Ref<Rigidbody>();
}

Ref<Transform> RaycastHit::transform() const {
    if (!collider_) {
        return Ref<Transform>();
    }
    if (const Ref<Rigidbody> body = rigidbody()) {
        return body->transform();
    }
    return collider_->transform();
}

}  // namespace corvane::platform
