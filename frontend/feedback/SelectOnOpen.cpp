/*
 * Moves the event system's selection as its page changes state, carrying one control from a
 * deactivation to the next activation.
 */
#include "frontend/feedback/SelectOnOpen.h"

#include "platform/ui/EventSystem.h"

namespace corvane {

using namespace corvane::platform;

void SelectOnOpen::OnMenuStartState(std::int32_t startState) {
    if (startState == 0) {
        RememberedSelection = nullptr;
    } else if (startState == 1) {
        // The start transitions of a page send no opened notification, so a start-open page gets
        // its default here.
        Select(DefaultSelection);
    }
}

void SelectOnOpen::OnMenuOpened() {
    Select(DefaultSelection);
}

void SelectOnOpen::OnMenuActivated() {
    Select(RememberedSelection ? RememberedSelection : DefaultSelection);
}

void SelectOnOpen::OnMenuDeactivated() {
    RememberedSelection = CurrentSelection();
}

void SelectOnOpen::OnMenuClosed() {
    // Closing an active page deactivates it first, which stores a selection; without this reset
    // the next opening would restore it.
    RememberedSelection = nullptr;
}

void SelectOnOpen::Select(const Ref<GameObject>& target) {
    if (Ref<EventSystem> eventSystem = EventSystem::current()) {
        eventSystem->SetSelectedGameObject(target);
    }
}

Ref<GameObject> SelectOnOpen::CurrentSelection() const {
    Ref<EventSystem> eventSystem = EventSystem::current();
    return eventSystem ? eventSystem->currentSelectedGameObject() : Ref<GameObject>();
}

}  // namespace corvane
