#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "presentation/sequences/TweenStep.h"

namespace corvane {

// A tween step that moves and turns a transform between two local poses, both eased by one curve.
class TransformTweenStep : public TweenStep {
public:
    static constexpr const char* kMissingTargetError = "Transform tween step has no target: ";

    platform::Ref<platform::Transform> target;
    platform::Vector3 startLocalPosition = platform::Vector3(0.0f, 0.0f, 0.0f);
    // Degrees.
    platform::Vector3 startLocalEuler = platform::Vector3(0.0f, 0.0f, 0.0f);
    platform::Vector3 endLocalPosition = platform::Vector3(1.0f, 0.0f, 0.0f);
    // Degrees.
    platform::Vector3 endLocalEuler = platform::Vector3(0.0f, 0.0f, 0.0f);
    float duration = 1.0f;
    platform::AnimationCurve curve = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    float Duration() const override { return duration; }
    // The move and the turn side by side; the target jumps to the start pose at once. A missing target is
    // logged as an error and the tweens are built anyway (the tween kit then reports the lost target).
    platform::Tween CreateTween() override;
    // Drops the step's own tween, so the next signal builds a new one, and puts the target at the start
    // position as this step's own transform places it (the rotation is left alone). That agrees with the local
    // start pose only when the target's parent is the step's object.
    void Reset() override;
    // The start pose in the target's local space, when the target lives.
    virtual void ApplyStartPose();
};

}  // namespace corvane
