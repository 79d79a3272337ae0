#pragma once

#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangePair.h"

namespace corvane {

// A pair made by a direct hit: the player and the object it aimed at. Also the context of the request rules.
class ExchangeRequest : public ExchangePair {
public:
    ExchangeRequest(ExchangeableRef a, ExchangeableRef b, platform::RaycastHit hit)
        : ExchangePair(std::move(a), std::move(b)), Hit(std::move(hit)) {}

    // The ray hit that produced the request.
    platform::RaycastHit Hit;
};

}  // namespace corvane
