/*
 * Maps selection and pointer entry to the on state, which may repeat, and deselection to off.
 */
#include "frontend/tweens/TwoStateReactionMulti.h"

namespace corvane {

void TwoStateReactionMulti::OnSelect(platform::BaseEventData&) {
    OnStateOn();
}

void TwoStateReactionMulti::OnPointerEnter(platform::PointerEventData&) {
    OnStateOn();
}

void TwoStateReactionMulti::OnDeselect(platform::BaseEventData&) {
    OnStateOff();
}

}  // namespace corvane
