#pragma once

#include "platform/math/AnimationCurve.h"

namespace corvane::platform {

// The kit's ease set. The numbers are stored in content (ease fields are plain ints), so they never change.
enum class Ease : int {
    Unset = 0,  // the kit's default ease
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    INTERNAL_Zero = 36,    // jumps straight to the end
    INTERNAL_Custom = 37,  // marks a curve ease; evaluated here it is linear
};

constexpr int kLastEase = static_cast<int>(Ease::INTERNAL_Custom);

// The eased fraction for a time fraction t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every ease (INTERNAL_Zero
// is 1 throughout). Back and elastic eases leave [0, 1] on the way; the flash eases blink three times (Flash at
// full strength, InFlash growing, OutFlash settling). Unset evaluates as linear: callers resolve it first.
float EvaluateEase(Ease ease, float t);

// An AnimationCurve used as an ease: t in [0, 1] is spread over the curve's key span (first to last key), and
// the curve's value is the eased fraction, so a curve may end anywhere (a pulse back to 0, say).
float EvaluateCurveEase(const AnimationCurve& curve, float t);

}  // namespace corvane::platform
