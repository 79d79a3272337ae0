#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventHandlers.h"

namespace corvane {

// Base of a control's two-state feedback: on while the control is selected, off once it is deselected.
class TwoStateReaction : public platform::Behaviour,
                         public platform::ISelectHandler,
                         public platform::IDeselectHandler {
public:
    virtual void OnStateOn() = 0;
    virtual void OnStateOff() = 0;

    void OnSelect(platform::BaseEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;
};

}  // namespace corvane
