/*
 * Converts points between world, viewport and screen space, and builds rays from the latter two.
 * The viewport conversions do the projection from the transform and HalfHeight, and the screen
 * versions only scale by the pixel size. Nothing is cached, so a moved camera or resized screen
 * counts from the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/system/Screen.h"

namespace corvane::platform {

Ref<Camera> Camera::main() {
    for (const auto& camera : Engine::Current().FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return {};
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::HalfHeight() const {
    // For a 60 degree field of view this is tan(30°), about 0.577, the half height seen at
    // distance 1.
    return orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Transform& t = *transform();
    // Only rotation and position are undone, not the transform's scale, so local.z stays a depth
    // in world units.
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    // Perspective divides by depth; a point on the camera plane has no projection and maps to the centre.
    const float scale = orthographic_ ? 1.0f : (local.z != 0.0f ? local.z : 1.0f);
    // Maps -1..1 across the view to 0..1. With half height 0.577, a point 10 ahead and 5.77 up
    // gives (1 + 1) * 0.5 = 1, the top edge.
    return {(local.x / (scale * halfWidth) + 1.0f) * 0.5f, (local.y / (scale * halfHeight) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position, MonoOrStereoscopicEye) const {
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Transform& t = *transform();
    const float halfHeight = HalfHeight();
    const float halfWidth = halfHeight * aspect();
    // In perspective the offset grows with depth, so z must carry the wanted distance; at z = 0
    // every point collapses onto the camera's position.
    const float scale = orthographic_ ? 1.0f : position.z;
    const Vector3 local((position.x * 2.0f - 1.0f) * halfWidth * scale, (position.y * 2.0f - 1.0f) * halfHeight * scale,
                        position.z);
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(Vector3(position.x / static_cast<float>(pixelWidth()),
                                        position.y / static_cast<float>(pixelHeight()), position.z));
}

// The z of the given position is ignored, since the near plane's distance replaces it.
// Orthographic rays all run parallel to forward, while perspective rays fan out from the camera,
// which needs a near distance other than 0 to yield a direction.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(position.x, position.y, nearClipPlane_));
    if (orthographic_) {
        return Ray(nearPoint, transform()->forward());
    }
    return Ray(nearPoint, nearPoint - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(
        Vector3(position.x / static_cast<float>(pixelWidth()), position.y / static_cast<float>(pixelHeight()), 0.0f));
}

}  // namespace corvane::platform
