/*
 * Hands the event system's selection to a control on enable, after Awake has filled in a missing
 * reference from the same object.
 */
#include "frontend/components/SelectOnEnable.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Navigation.h"

namespace corvane {

using namespace corvane::platform;

void SelectOnEnable::Awake() {
    if (!Selectable) {
        Selectable = GetComponent<platform::Selectable>();
    }
}

void SelectOnEnable::OnEnable() {
    // With navigation mode None, a selected control would give directional input nowhere to go.
    if (!Selectable->IsInteractable() || Selectable->navigation().mode == Navigation::Mode::None) {
        return;
    }
    if (Ref<EventSystem> eventSystem = EventSystem::current()) {
        eventSystem->SetSelectedGameObject(Selectable->gameObject());
    }
}

}  // namespace corvane
