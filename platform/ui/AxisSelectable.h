#pragma once

#include "platform/ui/Selectable.h"

namespace corvane::platform {

// A selectable that holds a value along one axis (sliders, scrollbars). With automatic navigation, a move along
// that axis with nothing to navigate to steps the value instead of leaving the control, and navigation along
// the axis finds nothing.
class AxisSelectable : public Selectable {
public:
    AxisSelectable() = default;
    AxisSelectable(const AxisSelectable& other) = default;

    Ref<Selectable> FindSelectableOnLeft() const override;
    Ref<Selectable> FindSelectableOnRight() const override;
    Ref<Selectable> FindSelectableOnUp() const override;
    Ref<Selectable> FindSelectableOnDown() const override;
    void OnMove(AxisEventData& eventData) override;

protected:
    virtual bool Horizontal() const = 0;
    virtual bool Reversed() const = 0;
    virtual float StepSize() const = 0;
    virtual float AxisValue() const = 0;
    // Sets the value as a user step does: clamped, with the change callback.
    virtual void StepTo(float value) = 0;

private:
    bool KeepsAutomaticMovesOn(bool horizontalMove) const;
};

}  // namespace corvane::platform
