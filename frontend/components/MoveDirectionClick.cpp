/*
 * Turns a navigation move in the chosen direction into the button's click event, provided the
 * button is interactable.
 */
#include "frontend/components/MoveDirectionClick.h"

namespace corvane {

using namespace corvane::platform;

void MoveDirectionClick::OnMove(AxisEventData& eventData) {
    if (Button->IsInteractable() && eventData.moveDir == Direction) {
        Button->onClick().Invoke();
    }
}

}  // namespace corvane
