#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace corvane {

// Poses two mirrored pairs of parts from angles that animation clips or the editor change.
class RotatingDial : public platform::Behaviour {
public:
    float openAngleA = 0.0f;
    float openAngleB = 0.0f;
    // Pair A turns about the dial's own forward axis, pair B about the forward axis of spinAxisB.
    float spinA = 0.0f;
    float spinB = 0.0f;
    platform::Ref<platform::Transform> armA;
    platform::Ref<platform::Transform> mirroredArmA;
    platform::Ref<platform::Transform> mirroredArmB;
    platform::Ref<platform::Transform> armB;
    platform::Ref<platform::Transform> spinAxisB;

    void Update() override;
};

}  // namespace corvane
