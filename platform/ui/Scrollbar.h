/*
 * Declares a scrollbar that holds a position, a handle size and a step count, and supplies its
 * base class with the value, direction and step size along its axis. Every change of value, with
 * or without notification, ends in the same private setter, so clamping and handle placement are
 * shared.
 */
#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/AxisSelectable.h"
#include "platform/ui/RectTransform.h"

namespace corvane::platform {

// A scroll position in [0, 1] with a handle whose size is the visible fraction. `onValueChanged` is raised
// only when the value changes. With `numberOfSteps` above 1 the value snaps to that many positions.
class Scrollbar : public AxisSelectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other) = default;

    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const { return size_; }
    void SetSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    Ref<RectTransform> handleRect() const { return handleRect_; }
    void SetHandleRect(const Ref<RectTransform>& rect);

    SceneEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    float AxisValue() const override { return value(); }
    void StepTo(float value) override { Set(value, true); }
    bool Horizontal() const override {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
    }
    bool Reversed() const override {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    // The distance between neighbouring snap positions, so one step lands exactly on the next: 5
    // positions give 0.25. Without snapping a step is a tenth of the range.
    float StepSize() const override {
        return numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : 0.1f;
    }
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    Ref<RectTransform> Track() const;

    // Kept within 0 to 1 but not snapped; read it through the accessor to get the stepped value.
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    // Its parent's rectangle serves as the track, so dragging needs a parented handle.
    Ref<RectTransform> handleRect_;
    // Pointer position relative to the handle's centre at the start of a drag; zero when the press
    // was outside the handle.
    Vector2 dragOffset_;
    SceneEvent<float> onValueChanged_ = SceneEvent<float>::Empty();
};

}  // namespace corvane::platform
