#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "puzzle/prompts/EventCondition.h"
#include "puzzle/signals/PushButton.h"

namespace corvane {

// Met by a press of the push button.
class PushButtonListener : public EventCondition {
public:
    platform::Ref<PushButton> Button;

    // The same as End, for events wired in the scene.
    void StopListening() { End(); }

protected:
    platform::Subscription Listen() override { return MarkDoneOn(Button->Pressed); }
};

}  // namespace corvane
