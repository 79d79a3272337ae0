#pragma once

#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace corvane {

// Turns a prop toward the player, keeping its local rotation angle within a range; with no player it turns
// along its parent's forward direction. The prop must have a parent.
class LookAtTarget : public platform::Behaviour, public ILevelStartListener {
public:
    float turnSpeed = 1.0f;
    // Bounds of the local rotation angle in degrees; with both at 0 the local rotation stays at identity.
    float minAngle = 0.0f;
    float maxAngle = 0.0f;
    platform::Ref<platform::Transform> lookTarget;

    void OnLevelStarted(const LevelStarted& message) override;
    void Update() override;
};

}  // namespace corvane
