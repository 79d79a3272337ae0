#include "frontend/tweens/ScaleHoverTween.h"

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
    if (runtime_->current.IsActive()) {
        runtime_->current.Kill(true);
    }
}

void ScaleHoverTween::ScaleTo(float scale) {
    runtime_->current = TweenScale(Target->transform(), scale, Duration).SetUpdate(true);
}

}  // namespace corvane
