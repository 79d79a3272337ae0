#pragma once

#include "foundation/levels/LevelStarted.h"

namespace corvane {

// A scene component told when its scene's level starts (each activation of a level scene or of the loading
// scene), after the player was spawned into the message.
class ILevelStartListener {
public:
    virtual ~ILevelStartListener() = default;
    virtual void OnLevelStarted(const LevelStarted& message) = 0;
};

}  // namespace corvane
