/*
 * Turns a press into a timed on-state and two announcements, the class-wide one first, then this
 * button's own.
 */
#include "puzzle/signals/PushButton.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<> PushButton::AnyPressed;

void PushButton::Press() {
    Activate();
    AnyPressed.Raise();
    Pressed.Raise(*this);
}

void PushButton::SetHovered(bool hovered) {
    if (highlight) {
        highlight->SetActive(hovered && !State());
    }
}

}  // namespace corvane
