#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace corvane {

// Starts the game from the first scene: logs the build type, lets only warnings and worse reach the log from
// then on, and hands the start scene to the scene loader (the first load, which also brings in the
// persistent scene). The first scene must hold no SceneLoader.
class GameBootstrap : public platform::Behaviour {
public:
    // The start scene's content key.
    std::string startScene;

    void Start() override;
};

}  // namespace corvane
