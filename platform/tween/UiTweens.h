#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace corvane::platform {

// Tweens of UI elements, bound to them: a missing or destroyed element stops the tween with a warning.

// A canvas group's alpha.
ValueTween<float> TweenFade(const Ref<CanvasGroup>& target, float endValue, float duration);
// A graphic's colour, alpha included.
ValueTween<Color> TweenColor(const Ref<Graphic>& target, const Color& endValue, float duration);
// A graphic's alpha alone: its colour channels stay whatever they are at each step.
ValueTween<float> TweenFade(const Ref<Graphic>& target, float endValue, float duration);

}  // namespace corvane::platform
