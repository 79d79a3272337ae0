/*
 * Builds a move and a turn from the serialized local poses and returns them as one sequence, which
 * either the step itself or a sequence player then drives. The poses and duration are read at
 * build time, so later edits show only in a newly created tween.
 */
#include "presentation/sequences/TransformTweenStep.h"

#include <string>

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

Tween TransformTweenStep::CreateTween() {
    if (!target) {
        Debug::LogError(std::string(kMissingTargetError) + gameObject()->name(), gameObject().Get());
    }
    auto move = TweenLocalMove(target, endLocalPosition, duration).From(startLocalPosition, true).SetEase(curve);
    auto turn =
        TweenLocalRotate(target, endLocalEuler, duration).From(Quaternion::Euler(startLocalEuler), true).SetEase(curve);
    Sequence both = Tweens::NewSequence();
    both.Append(move);
    // Joined to the move rather than appended, so both begin together and the whole lasts one
    // duration, as Duration() reports.
    both.Join(turn);
    return both;
}

void TransformTweenStep::Reset() {
    tween.Clear();
    target->SetPosition(transform()->TransformPoint(startLocalPosition));
}

void TransformTweenStep::ApplyStartPose() {
    if (target) {
        target->SetLocalPosition(startLocalPosition);
        target->SetLocalRotation(Quaternion::Euler(startLocalEuler));
    }
}

}  // namespace corvane
