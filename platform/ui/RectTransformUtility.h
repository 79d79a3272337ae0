#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace corvane::platform {

// Conversions between screen points and UI rectangles. With no camera (an overlay canvas) screen and world
// coordinates coincide; with a camera the screen point's ray is intersected with the rectangle's plane.
class RectTransformUtility {
public:
    // False when the ray runs parallel to the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Ref<Camera>& camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Ref<Camera>& camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Ref<Camera>& camera = {});
};

}  // namespace corvane::platform
