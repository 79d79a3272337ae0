#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// Kills the player when a scene event calls Kill.
class PlayerKiller : public platform::Behaviour {
public:
    void Kill();
};

}  // namespace corvane
