#pragma once

#include "platform/core/Event.h"

namespace corvane {

// An object a respawner copies and later replaces.
class IRespawnable {
public:
    virtual ~IRespawnable() = default;

    // Raised by the respawner with the old copy just before it despawns it. Subscribers add and remove their
    // handlers on the returned event.
    virtual platform::Event<IRespawnable&>& Despawning() = 0;
    // Takes this instance out of play.
    virtual void Despawn() = 0;
};

}  // namespace corvane
