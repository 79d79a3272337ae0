#pragma once

#include <functional>
#include <utility>

#include "platform/core/Behaviour.h"

namespace corvane::testing {

// Runs an action once, in its first Update: the way to start something from inside the frame's update pass.
class UpdateHook : public platform::Behaviour {
public:
    std::function<void()> action;

    void Update() override {
        if (auto run = std::exchange(action, nullptr)) {
            run();
        }
    }
};

}  // namespace corvane::testing
