#pragma once

#include <memory>
#include <span>

#include "platform/physics/RaycastHit.h"

namespace corvane {

class ExchangePair;

// A selection strategy of the player's exchange tool.
class IExchangeStrategy {
public:
    virtual ~IExchangeStrategy() = default;

    // True when the strategy's input fired in this frame.
    virtual bool IsActive() = 0;
    // `hits` holds the ray's hits sorted by ascending distance; only the first `count` are meaningful (0: the
    // ray hit nothing). True with a request, or false with `request` left empty.
    virtual bool TryCreate(std::span<const platform::RaycastHit> hits, int count,
                           std::shared_ptr<ExchangePair>& request) = 0;
};

}  // namespace corvane
