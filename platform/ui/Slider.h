#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/AxisSelectable.h"
#include "platform/ui/RectTransform.h"

namespace corvane::platform {

// A value between a minimum and a maximum, optionally whole numbers. Every way of setting the value clamps
// (and rounds) it and raises `onValueChanged` only when the stored value changes; SetValueWithoutNotify
// never raises it. With automatic navigation, moves along the slider's axis step the value instead of
// leaving the control.
class Slider : public AxisSelectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other) = default;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    // The fill grows from the start of its parent to the value; the handle sits at the value.
    Ref<RectTransform> fillRect() const { return fillRect_; }
    void SetFillRect(const Ref<RectTransform>& rect);
    Ref<RectTransform> handleRect() const { return handleRect_; }
    void SetHandleRect(const Ref<RectTransform>& rect);

    SceneEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

protected:
    virtual void Set(float input, bool sendCallback);

private:
    float AxisValue() const override { return value(); }
    void StepTo(float value) override { Set(value, true); }
    bool Horizontal() const override {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    }
    bool Reversed() const override {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    float StepSize() const override { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SceneEvent<float> onValueChanged_ = SceneEvent<float>::Empty();
};

}  // namespace corvane::platform
