#pragma once

#include <span>

#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

// The exchangeable that the selection strategies aim at: the one on the nearest hit's collider's own object.
struct ExchangeHitTarget {
    // False when the ray hit nothing or the nearest hit's object carries no exchangeable.
    static bool TryGet(std::span<const platform::RaycastHit> hits, int count, ExchangeableRef& target);
};

}  // namespace corvane
