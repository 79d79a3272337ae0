#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// Faces away from the main camera along the line from the camera through its parent and, when keepOffset is
// set, sits that far from the parent toward the camera.
class ParentOffsetAnchor : public platform::Behaviour {
public:
    bool keepOffset = false;
    float distance = 1.0f;

    void LateUpdate() override;
};

}  // namespace corvane
