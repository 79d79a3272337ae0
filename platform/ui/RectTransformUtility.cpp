/*
 * Each conversion builds on the one before it: a screen point becomes a ray, the ray meets the
 * rectangle's plane at a world point, that point moves into local space, and the containment test
 * compares it with rect(). A failure passes up the chain as false, with the output point left at
 * zero.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"

namespace corvane::platform {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Ref<Camera>& camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero();
    // Without a camera the ray runs along forward, so its hit keeps the screen point's x and y.
    const Ray ray = camera ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f))
                           : Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
    const Transform& t = *rect.transform();
    const Plane plane(t.rotation() * Vector3::back(), t.position());
    // Points behind the ray's origin still count; only a ray along the plane has no answer.
    if (Mathf::Approximately(Vector3::Dot(ray.direction(), plane.normal), 0.0f)) {
        return false;
    }
    float distance = 0.0f;
    // Parallel rays are gone by now; a hit behind the origin gives a negative distance, which
    // GetPoint follows backwards.
    plane.Raycast(ray, distance);
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Ref<Camera>& camera, Vector2& localPoint) {
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    // The plane passes through the rectangle's origin, so the dropped local z is zero apart from
    // rounding.
    localPoint = Vector2(rect.InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Ref<Camera>& camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace corvane::platform
