#pragma once

#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

// What a remove rule judges: the member to remove and the hit of the attempt.
struct TrackedRemoveContext {
    ExchangeableRef object;
    platform::RaycastHit hit;
};

}  // namespace corvane
