#pragma once

#include "platform/core/Coroutine.h"

namespace corvane {

// The script node's default action: one frame. Steps await it first when they must act one frame after they
// start.
struct WaitOneStep {
    static platform::Coroutine Create();
};

}  // namespace corvane
