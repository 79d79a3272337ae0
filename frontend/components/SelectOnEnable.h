#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace corvane {

// Gives a control the event system's selection whenever it is enabled, so navigation starts from it.
class SelectOnEnable : public platform::Behaviour {
public:
    // The selectable on this object when unset.
    platform::Ref<platform::Selectable> Selectable;

    void Awake() override;
    // Only an interactable control that takes part in navigation is selected, and only through a live current
    // event system.
    void OnEnable() override;
};

}  // namespace corvane
