/*
 * Checks each frame whether the selected control sticks out of the viewport and, if so, scrolls by
 * just the overhang. Awake fills in unset references, the viewport after the scroll rect because
 * it is taken from it. Update measures the control's corners in the viewport's space, so they
 * compare directly with the viewport's own rectangle.
 */
#include "frontend/scroll/ScrollToSelected.h"

#include "foundation/utilities/RectTransformHelpers.h"
#include "platform/core/GameObject.h"
#include "platform/math/Rect.h"
#include "platform/ui/EventSystem.h"

namespace corvane {

using namespace corvane::platform;

void ScrollToSelected::Awake() {
    if (!Scroll) {
        Scroll = GetComponentInChildren<ScrollRect>();
    }
    if (!Viewport && Scroll) {
        Viewport = Scroll->viewRect();
    }
}

void ScrollToSelected::Update() {
    if (!Scroll || !Scroll->IsActive() || !Viewport) {
        return;
    }
    const Ref<EventSystem> eventSystem = EventSystem::current();
    const Ref<GameObject> selected = eventSystem ? eventSystem->currentSelectedGameObject() : Ref<GameObject>();
    const Ref<RectTransform> rect = selected ? selected->GetComponent<RectTransform>() : Ref<RectTransform>();
    const Ref<RectTransform> content = Scroll->content();
    // A selected control outside this view's content, such as a button beside the list, must not
    // move the list.
    if (!rect || !rect->IsChildOf(*content->transform())) {
        return;
    }
    const RectCorners corners = RectTransformHelpers::GetCornersIn(rect, Viewport->transform());
    const Rect view = Viewport->rect();
    float delta = 0.0f;
    // The top is tested first, so a control that sticks out at both ends is aligned by its top.
    if (corners.Max.y > view.yMax()) {
        delta = corners.Max.y - view.yMax();
    } else if (corners.Min.y < view.yMin()) {
        delta = corners.Min.y - view.yMin();
    } else {
        return;
    }
    // Content no taller than the view has nowhere to scroll; dividing by its hidden length would not be a
    // position at all.
    const float hiddenLength = content->rect().height - view.height;
    if (hiddenLength <= 0.0f) {
        return;
    }
    // The normalized position runs from 0 at the bottom to 1 at the top, in units of the hidden
    // length. With content 500 tall in a view of 300, a control 50 above the view adds 50 / 200 =
    // 0.25.
    Scroll->SetVerticalNormalizedPosition(Scroll->verticalNormalizedPosition() + delta / hiddenLength);
}

}  // namespace corvane
