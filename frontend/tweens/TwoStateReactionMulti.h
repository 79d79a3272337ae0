#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventHandlers.h"

namespace corvane {

// Base of a control's two-state feedback that the pointer can also turn on: on when the control is selected or
// the pointer enters it, off once it is deselected.
class TwoStateReactionMulti : public platform::Behaviour,
                              public platform::ISelectHandler,
                              public platform::IPointerEnterHandler,
                              public platform::IDeselectHandler {
public:
    virtual void OnStateOn() = 0;
    virtual void OnStateOff() = 0;

    void OnSelect(platform::BaseEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnDeselect(platform::BaseEventData& eventData) override;
};

}  // namespace corvane
