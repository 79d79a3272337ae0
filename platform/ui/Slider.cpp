/*
 * Keeps a value within a range and shows it by moving the anchors of the fill and handle rects.
 * Presses and drags become a 0 to 1 position along the track, then a value, and end in Set like
 * the other value changes. Set does nothing when the clamped value equals the stored one, so code
 * that alters the range, direction or rects redraws for itself.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace corvane::platform {

float Slider::ClampValue(float input) const {
    float value = Mathf::Clamp(input, minValue_, maxValue_);
    if (wholeNumbers_) {
        value = Mathf::Round(value);
    }
    return value;
}

float Slider::value() const {
    return wholeNumbers_ ? Mathf::Round(value_) : value_;
}

void Slider::Set(float input, bool sendCallback) {
    const float newValue = ClampValue(input);
    if (value_ == newValue) {
        return;
    }
    value_ = newValue;
    // The new value is stored and drawn before listeners run, so a listener that reads the slider
    // sees the final state. One that sets the same value again stops at the comparison above.
    UpdateVisuals();
    if (sendCallback) {
        onValueChanged_.Invoke(newValue);
    }
}

void Slider::SetMinValue(float value) {
    if (minValue_ == value) {
        return;
    }
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the old value still fits, yet its place on the track has moved. With
    // value 5 and maximum 10, raising the minimum from 0 to 4 moves the position from 0.5 to about
    // 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (maxValue_ == value) {
        return;
    }
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (wholeNumbers_ == whole) {
        return;
    }
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(const Ref<RectTransform>& rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(const Ref<RectTransform>& rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Horizontal() ? 0 : 1;
    const float position = normalizedValue();
    if (fillRect_) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        if (Reversed()) {
            // A reversed fill is pinned to the far end: at position 0.25 it spans 0.75 to 1.
            anchorMin[axis] = 1.0f - position;
        } else {
            anchorMax[axis] = position;
        }
        fillRect_->SetAnchorMin(anchorMin);
        fillRect_->SetAnchorMax(anchorMax);
    }
    if (handleRect_) {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        // Equal anchors on the slider's axis pin the handle to one point, while on the other axis
        // it spans the parent.
        anchorMin[axis] = anchorMax[axis] = Reversed() ? 1.0f - position : position;
        handleRect_->SetAnchorMin(anchorMin);
        handleRect_->SetAnchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The handle's parent is the track when there is one, otherwise the fill's parent. With
    // neither, the pointer has nothing to be measured against and the drag is ignored.
    const Ref<RectTransform> track = handleRect_ && handleRect_->gameObject()->Parent() != nullptr
                                         ? handleRect_->gameObject()->Parent()->GetComponent<RectTransform>()
                                         : (fillRect_ && fillRect_->gameObject()->Parent() != nullptr
                                                ? fillRect_->gameObject()->Parent()->GetComponent<RectTransform>()
                                                : Ref<RectTransform>());
    if (!track) {
        return;
    }
    const int axis = Horizontal() ? 0 : 1;
    const Rect area = track->rect();
    if (area.size()[axis] <= 0.0f) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                  eventData.pressEventCamera, local)) {
        return;
    }
    // For a track starting at -100 and 200 long, local 50 gives 0.75. A range of 0 to 10 then
    // yields 7.5, or 2.5 when reversed.
    const float along = std::clamp((local[axis] - area.position()[axis]) / area.size()[axis], 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without notifying, so enabling the control does not look
    // like a user change.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace corvane::platform
