#pragma once

#include "platform/math/Ray.h"

namespace corvane {

// The one aim ray of the player's aiming components. Callers cast along it with their own length, layer mask
// and trigger rule.
class IRaySource {
public:
    virtual ~IRaySource() = default;
    // World space, with a normalised direction.
    virtual platform::Ray GetRay() const = 0;
};

}  // namespace corvane
