#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace corvane {

// Keeps the control selected by gamepad or keyboard navigation inside the visible part of a scroll view, by
// moving the view's vertical position at once whenever the control's top or bottom leaves the viewport.
class ScrollToSelected : public platform::Behaviour {
public:
    // Found on this object or below it when not set.
    platform::Ref<platform::ScrollRect> Scroll;
    // The scroll rect's view when not set: its viewport, or its own rectangle when it has none.
    platform::Ref<platform::RectTransform> Viewport;

    void Awake() override;
    void Update() override;
};

}  // namespace corvane
