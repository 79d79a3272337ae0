/*
 * Turns select and deselect events into the on and off calls subclasses implement.
 */
#include "frontend/tweens/TwoStateReaction.h"

namespace corvane {

void TwoStateReaction::OnSelect(platform::BaseEventData&) {
    OnStateOn();
}

void TwoStateReaction::OnDeselect(platform::BaseEventData&) {
    OnStateOff();
}

}  // namespace corvane
