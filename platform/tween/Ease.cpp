/*
 * Evaluates eases out of line: an enum ease goes to the inline formulas, a curve ease to the
 * curve, sampled across its own key times.
 */
#include "platform/tween/Ease.h"

#include "platform/tween/EaseFormulas.h"

namespace corvane::platform {

float EvaluateEase(Ease ease, float t) {
    return EvaluateEaseInline(ease, t);
}

float EvaluateCurveEase(const AnimationCurve& curve, float t) {
    const auto& keys = curve.keys();
    // A curve without keys has no span to sample, so front() and back() must not be reached.
    if (keys.empty()) {
        return 0.0f;
    }
    const float first = keys.front().time;
    const float last = keys.back().time;
    return curve.Evaluate(first + (last - first) * t);
}

}  // namespace corvane::platform
