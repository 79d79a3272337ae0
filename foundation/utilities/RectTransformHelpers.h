#pragma once

#include "foundation/utilities/RectCorners.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace corvane {

// Corners and anchor fitting of UI rectangles. Empty arguments raise a null-reference error.
class RectTransformHelpers {
public:
    // The local rect's lower-left and upper-right corners in world space.
    static RectCorners GetWorldCorners(const platform::Ref<platform::RectTransform>& rectTransform);
    // The world corners mapped into `space`'s local coordinates.
    static RectCorners GetCornersIn(const platform::Ref<platform::RectTransform>& rectTransform,
                                    const platform::Ref<platform::Transform>& space);
    // Puts the rectangle's edges on its anchors (offsets zero; anchors and pivot kept). An invalid-cast error
    // when the component's object has no rect transform.
    static void FitToAnchors(const platform::Ref<platform::Component>& component);
};

}  // namespace corvane
