/*
 * Tweens the target's scale to HoverScale or back to 1 through one shared helper, whose latest
 * handle is what Kill completes.
 */
#include "frontend/tweens/ScaleHoverTween.h"

#include "foundation/core/KillTweenIfActive.h"

#include "platform/tween/TransformTweens.h"

namespace corvane {

using namespace corvane::platform;

void ScaleHoverTween::ScaleUp() {
    ScaleTo(HoverScale);
}

void ScaleHoverTween::ScaleDown() {
    ScaleTo(1.0f);
}

void ScaleHoverTween::Kill() {
    KillTweenIfActive(runtime_->current, true);
}

void ScaleHoverTween::ScaleTo(float scale) {
    // Overwriting the handle leaves earlier tweens out of Kill's reach.
    runtime_->current = TweenScale(Target->transform(), scale, Duration).SetUpdate(true);
}

}  // namespace corvane
