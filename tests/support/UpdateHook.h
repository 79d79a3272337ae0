#pragma once

#include <functional>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace corvane::testing {

// Runs an action once, in its first Update: the way to start something from inside the frame's update pass.
class UpdateHook : public platform::Behaviour {
public:
    std::function<void()> action;
    // The frame the action ran in; -1 until it has.
    int frame = -1;

    void Update() override {
        if (auto run = std::exchange(action, nullptr)) {
            frame = platform::Time::frameCount();
            run();
        }
    }
};

}  // namespace corvane::testing
