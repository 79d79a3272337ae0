#pragma once

#include "platform/math/Vector3.h"

namespace corvane {

// One edge of a target box's face, in world space.
struct AimAssistEdge {
    platform::Vector3 start;
    platform::Vector3 end;
};

}  // namespace corvane
