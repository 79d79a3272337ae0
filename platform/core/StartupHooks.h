#pragma once

#include <functional>

namespace corvane::platform {

// Code that runs once when the game starts, before its first scene loads (the engine's run-time initialise
// hooks). Game classes register at static initialisation; the player (host) runs them after creating the
// engine. Tests run them only when they play a start-up.
class StartupHooks {
public:
    // Returns true so a registration can initialise a namespace-scope constant.
    static bool Register(std::function<void()> hook);
    static void RunAll();
};

}  // namespace corvane::platform
