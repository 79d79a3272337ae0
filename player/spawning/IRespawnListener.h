#pragma once

#include "platform/core/Coroutine.h"

namespace corvane {

class Respawner;

// A component under a respawner or under its new copy; the respawner runs the routine on itself while the copy
// is still inactive.
class IRespawnListener {
public:
    virtual ~IRespawnListener() = default;
    virtual platform::Coroutine OnRespawned(Respawner& respawner) = 0;
};

}  // namespace corvane
