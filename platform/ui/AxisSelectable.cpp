/*
 * Turns navigation moves along the control's own axis into value steps and leaves other moves to
 * Selectable. The four Find overrides hide neighbours on that axis under automatic navigation, and
 * OnMove relies on that: an empty result is its signal to step.
 */
#include "platform/ui/AxisSelectable.h"

namespace corvane::platform {

bool AxisSelectable::KeepsAutomaticMovesOn(bool horizontalMove) const {
    return navigation().mode == Navigation::Mode::Automatic && Horizontal() == horizontalMove;
}

Ref<Selectable> AxisSelectable::FindSelectableOnLeft() const {
    return KeepsAutomaticMovesOn(true) ? Ref<Selectable>() : Selectable::FindSelectableOnLeft();
}

Ref<Selectable> AxisSelectable::FindSelectableOnRight() const {
    return KeepsAutomaticMovesOn(true) ? Ref<Selectable>() : Selectable::FindSelectableOnRight();
}

Ref<Selectable> AxisSelectable::FindSelectableOnUp() const {
    return KeepsAutomaticMovesOn(false) ? Ref<Selectable>() : Selectable::FindSelectableOnUp();
}

Ref<Selectable> AxisSelectable::FindSelectableOnDown() const {
    return KeepsAutomaticMovesOn(false) ? Ref<Selectable>() : Selectable::FindSelectableOnDown();
}

void AxisSelectable::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        // An inactive or non-interactable control never steps its value.
        Selectable::OnMove(eventData);
        return;
    }
    // Right and Up add `forward`, Left and Down subtract it. With a step of 0.1 and a value of
    // 0.5, Right gives 0.6, or 0.4 when reversed.
    const float forward = Reversed() ? -StepSize() : StepSize();
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            // In other navigation modes the base search decides, so a neighbour found there takes
            // the move instead.
            if (Horizontal() && !FindSelectableOnLeft()) {
                StepTo(AxisValue() - forward);
                return;
            }
            break;
        case MoveDirection::Right:
            if (Horizontal() && !FindSelectableOnRight()) {
                StepTo(AxisValue() + forward);
                return;
            }
            break;
        case MoveDirection::Up:
            if (!Horizontal() && !FindSelectableOnUp()) {
                StepTo(AxisValue() + forward);
                return;
            }
            break;
        case MoveDirection::Down:
            if (!Horizontal() && !FindSelectableOnDown()) {
                StepTo(AxisValue() - forward);
                return;
            }
            break;
        case MoveDirection::None:
            break;
    }
    Selectable::OnMove(eventData);
}

}  // namespace corvane::platform
