/*
 * Turns a scroll position and a visible fraction into anchors for a handle, and turns drags on the
 * track back into a position. Drags, setters and axis steps go through one private setter, which
 * compares the value readers saw before with the one they see after, then moves the handle and may
 * raise the event. Beginning a drag records where the handle was grabbed, and later drag events
 * subtract that offset.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace corvane::platform {

// The stored number stays unsnapped and is rounded on each read. With 5 steps there are 4
// intervals, so a stored 0.3 becomes 1.2, rounds to 1 and reads as 0.25.
float Scrollbar::value() const {
    float result = std::clamp(value_, 0.0f, 1.0f);
    if (numberOfSteps_ > 1) {
        const float steps = static_cast<float>(numberOfSteps_ - 1);
        result = Mathf::Round(result * steps) / steps;
    }
    return result;
}

void Scrollbar::Set(float input, bool sendCallback) {
    const float before = value();
    value_ = std::clamp(input, 0.0f, 1.0f);
    const float after = value();
    // Both sides are snapped values, so movement within one step is stored but neither redraws the
    // handle nor raises the event.
    if (before == after) {
        return;
    }
    UpdateVisuals();
    if (sendCallback) {
        onValueChanged_.Invoke(after);
    }
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = std::max(0, steps);
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(const Ref<RectTransform>& rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    if (!handleRect_) {
        return;
    }
    const int axis = Horizontal() ? 0 : 1;
    // The handle can only travel over the part of the track it does not cover. At size 0.2 and
    // value 0.25 the movement is 0.2, giving anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed. The
    // other axis keeps 0 to 1 and spans the whole track.
    const float movement = std::clamp(value(), 0.0f, 1.0f) * (1.0f - size_);
    Vector2 anchorMin = Vector2::zero();
    Vector2 anchorMax = Vector2::one();
    if (Reversed()) {
        anchorMin[axis] = 1.0f - movement - size_;
        anchorMax[axis] = 1.0f - movement;
    } else {
        anchorMin[axis] = movement;
        anchorMax[axis] = movement + size_;
    }
    handleRect_->SetAnchorMin(anchorMin);
    handleRect_->SetAnchorMax(anchorMax);
}

Ref<RectTransform> Scrollbar::Track() const {
    if (!handleRect_ || handleRect_->gameObject()->Parent() == nullptr) {
        return {};
    }
    return handleRect_->gameObject()->Parent()->GetComponent<RectTransform>();
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    dragOffset_ = Vector2::zero();
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable() || !handleRect_) {
        return;
    }
    // Grabbing the handle off-centre keeps that offset for the whole drag.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handleRect_, eventData.position,
                                                                 eventData.pressEventCamera, local) &&
        handleRect_->rect().Contains(local)) {
        dragOffset_ = local - handleRect_->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    const auto track = Track();
    if (!track) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  eventData.pressEventCamera, local)) {
        return;
    }
    const int axis = Horizontal() ? 0 : 1;
    const Rect area = track->rect();
    const float handleLength = area.size()[axis] * size_;
    const float travel = area.size()[axis] - handleLength;
    // A handle as long as its track has nowhere to go, and the division below would be by zero.
    if (travel <= 0.0f) {
        return;
    }
    // Distance from the track's start to the handle's near edge. On a track 100 long with size
    // 0.2, the handle is 20 long and travels 80; a centred grab at 50 gives 40, hence 0.5.
    const float handleCorner = local[axis] - dragOffset_[axis] - area.position()[axis] - handleLength * 0.5f;
    const float along = std::clamp(handleCorner / travel, 0.0f, 1.0f);
    Set(Reversed() ? 1.0f - along : along, true);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace corvane::platform
