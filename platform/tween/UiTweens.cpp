/*
 * Builds fade and colour tweens by giving BoundTween a getter and a setter for one property of the
 * element.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/BoundTween.h"

namespace corvane::platform {

// SetAlpha clamps each step, so a linear fade from 0 to 2 shows full alpha from its halfway point.
ValueTween<float> TweenFade(const Ref<CanvasGroup>& target, float endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float alpha) { g.SetAlpha(alpha); });
}

ValueTween<Color> TweenColor(const Ref<Graphic>& target, const Color& endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& color) { g.SetColor(color); });
}

ValueTween<float> TweenFade(const Ref<Graphic>& target, float endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float alpha) {
            // Read afresh at each step, so a colour tween running alongside keeps its red, green
            // and blue.
            Color color = g.color();
            color.a = alpha;
            g.SetColor(color);
        });
}

}  // namespace corvane::platform
