#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "puzzle/prompts/EventCondition.h"
#include "puzzle/signals/GatedPushButton.h"

namespace corvane {

// Met by an accepted press of a gated push button.
class GatedPushButtonListener : public EventCondition {
public:
    platform::Ref<GatedPushButton> Button;

    // Disables the button, so it ignores presses until something enables it again.
    void DisableButton();

protected:
    platform::Subscription Listen() override { return MarkDoneOn(Button->Pressed); }
};

}  // namespace corvane
