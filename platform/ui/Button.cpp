/*
 * Funnels left clicks and submit events into Press, whose state check therefore covers both; other
 * pointer buttons are dropped before it.
 */
#include "platform/ui/Button.h"

namespace corvane::platform {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

}  // namespace corvane::platform
