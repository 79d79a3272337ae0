/*
 * Recomputes facing, and optionally position, in LateUpdate from the camera and the parent;
 * without a parent, facing is measured from the world origin.
 */
#include "puzzle/props/ParentOffsetAnchor.h"

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "player/camera/MainCameraAccess.h"

namespace corvane {

using namespace corvane::platform;

void ParentOffsetAnchor::LateUpdate() {
    const Vector3 camera = MainCameraAccess::Position();
    const Ref<Transform> self = transform();
    const Ref<Transform> parent = self->parent();
    const Vector3 anchor = parent ? parent->position() : Vector3::zero();
    const Vector3 d = camera - anchor;
    self->SetForward(-d);
    if (!keepOffset) {
        return;
    }
    if (!parent) {
        throw NullReferenceError("ParentOffsetAnchor keeps an offset from a parent it does not have");
    }
    // With the parent at the origin, the camera at (0, 0, 10) and distance 2, the object lands at
    // (0, 0, 2). A camera on the parent gives a zero direction, so the object sits on the parent.
    const float length = d.magnitude();
    const Vector3 n = length > 1e-5f ? d / length : Vector3::zero();
    self->SetPosition(parent->position() + n * distance);
}

}  // namespace corvane
