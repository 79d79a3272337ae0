#pragma once

#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "presentation/sequences/TransformTweenStep.h"

namespace corvane {

// The transform tween step for a rigidbody: moves and turns the body between the two poses, both read in the
// space of the step's own transform, through its kinematic moves in the fixed step.
class RigidbodyTweenStep : public TransformTweenStep {
public:
    static constexpr const char* kMissingBodyError = "Rigidbody tween step has no rigidbody: ";

    platform::Ref<platform::Rigidbody> body;

    // Puts the body at the start pose at once. A missing body is logged as an error and the tweens are built
    // anyway, moving nothing.
    platform::Tween CreateTween() override;
    // The inherited reset; without a target there is nothing to put back, so only the tween is dropped.
    void Reset() override;
    void ApplyStartPose() override;

    platform::Vector3 WorldPoint(const platform::Vector3& local) const;
    platform::Quaternion WorldRotation(const platform::Vector3& localEuler) const;
};

}  // namespace corvane
