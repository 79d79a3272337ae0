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
    if (current_.IsActive()) {
        current_.Kill(true);
    }
}

void ScaleHoverTween::ScaleTo(float scale) {
    current_ = TweenScale(Target->transform(), scale, Duration).SetUpdate(true);
}

}  // namespace corvane
