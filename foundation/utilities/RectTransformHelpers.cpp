/*
 * Computes the corners of UI rectangles and resets their offsets. Corners for another transform's
 * space are taken to world space first and then back through that transform's inverse. References
 * passed in are checked before they are dereferenced, which turns an empty one into an error the
 * caller can catch.
 */
#include "foundation/utilities/RectTransformHelpers.h"

#include "platform/core/Errors.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace corvane {

using namespace corvane::platform;

namespace {
constexpr const char* kNullMessage = "Object reference not set to an instance of an object.";

template <class T>
void RequireLive(const Ref<T>& object) {
    if (!object) {
        throw NullReferenceError(kNullMessage);
    }
}
}  // namespace

RectCorners RectTransformHelpers::GetWorldCorners(const Ref<RectTransform>& rectTransform) {
    RequireLive(rectTransform);
    const Rect rect = rectTransform->rect();
    // The rect is in local coordinates on the plane z = 0. A 100 by 50 rect centred on its pivot
    // gives (-50, -25, 0) and (50, 25, 0) before the transform applies.
    return RectCorners(rectTransform->TransformPoint(Vector3(rect.xMin(), rect.yMin(), 0.0f)),
                       rectTransform->TransformPoint(Vector3(rect.xMax(), rect.yMax(), 0.0f)));
}

RectCorners RectTransformHelpers::GetCornersIn(const Ref<RectTransform>& rectTransform, const Ref<Transform>& space) {
    const RectCorners world = GetWorldCorners(rectTransform);
    RequireLive(space);
    return RectCorners(space->InverseTransformPoint(world.Min), space->InverseTransformPoint(world.Max));
}

void RectTransformHelpers::FitToAnchors(const Ref<Component>& component) {
    RequireLive(component);
    const Ref<RectTransform> rectTransform = RectTransform::From(component->transform());
    // Each setter moves only its own edge, so the order does not change the result.
    rectTransform->SetOffsetMin(Vector2::zero());
    rectTransform->SetOffsetMax(Vector2::zero());
}

}  // namespace corvane
