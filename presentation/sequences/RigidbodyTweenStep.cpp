/*
 * Runs the inherited step on a physics body: the local poses are turned into world poses through
 * this step's transform, and two tweens drive the body to them. The conversion happens when
 * CreateTween or ApplyStartPose runs, so a finished tween keeps its world end points even if the
 * step's transform moves later.
 */
#include "presentation/sequences/RigidbodyTweenStep.h"

#include <string>

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/RigidbodyTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

Vector3 RigidbodyTweenStep::WorldPoint(const Vector3& local) const {
    return transform()->TransformPoint(local);
}

Quaternion RigidbodyTweenStep::WorldRotation(const Vector3& localEuler) const {
    // The parent rotation stands on the left, so the local angles are applied within the step's
    // own frame; swapping the factors would turn about world axes.
    return transform()->rotation() * Quaternion::Euler(localEuler);
}

void RigidbodyTweenStep::ApplyStartPose() {
    if (body) {
        body->SetPosition(WorldPoint(startLocalPosition));
        body->SetRotation(WorldRotation(startLocalEuler));
    }
}

Tween RigidbodyTweenStep::CreateTween() {
    if (!body) {
        Debug::LogError(std::string(kMissingBodyError) + gameObject()->name(), this);
    }
    auto move = TweenMove(body, WorldPoint(endLocalPosition), duration).From(WorldPoint(startLocalPosition), true);
    move.SetEase(curve);
    auto turn = TweenRotate(body, WorldRotation(endLocalEuler).eulerAngles(), duration)
                    .From(WorldRotation(startLocalEuler), true);
    turn.SetEase(curve);
    Sequence both = Tweens::NewSequence();
    both.Append(move);
    both.Join(turn);
    // Set on the outer sequence, which drives both nested tweens, so the body moves in step with
    // physics.
    both.SetUpdate(UpdateType::Fixed);
    return both;
}

void RigidbodyTweenStep::Reset() {
    if (target) {
        TransformTweenStep::Reset();
        return;
    }
    tween.Clear();
}

}  // namespace corvane
