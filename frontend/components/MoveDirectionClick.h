#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventHandlers.h"

namespace corvane {

// Clicks a button when navigation moves in one direction from this control (a stepper's arrows).
class MoveDirectionClick : public platform::Behaviour, public platform::IMoveHandler {
public:
    platform::MoveDirection Direction = platform::MoveDirection::Left;
    platform::Ref<platform::Button> Button;

    void OnMove(platform::AxisEventData& eventData) override;
};

}  // namespace corvane
