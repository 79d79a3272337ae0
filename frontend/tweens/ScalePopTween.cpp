/*
 * Plays the pop on the target and keeps its handle for Kill.
 */
#include "frontend/tweens/ScalePopTween.h"

#include "foundation/core/KillTweenIfActive.h"

#include "platform/math/Vector3.h"
#include "platform/tween/TransformTweens.h"

namespace corvane {

using namespace corvane::platform;

void ScalePopTween::Play() {
    // From sets all three axes, so a replay starts at StartScale whatever the scale is now.
    runtime_->current = TweenScale(Target->transform(), 1.0f, Duration)
                            .From(Vector3(StartScale, StartScale, StartScale))
                            .SetUpdate(true);
}

void ScalePopTween::Kill() {
    KillTweenIfActive(runtime_->current, true);
}

}  // namespace corvane
