#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace corvane {

// A selection zone that drops the player's marks when the player walks in.
class EnterZone : public platform::Behaviour {
public:
    // Raised whenever a zone drops marks of the player's selection; the effects and animation hooks follow it.
    static platform::StaticEvent<> ZoneTriggered;
};

}  // namespace corvane
