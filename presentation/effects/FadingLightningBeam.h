#pragma once

#include "platform/core/ResetOnCopy.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "presentation/effects/LightningBeam.h"

namespace corvane {

// A straight-drawn beam that flashes and fades out at the same time, on two floats of its material.
class FadingLightningBeam : public LightningBeam {
public:
    static constexpr const char* kFadeProperty = "_Fade";
    static int FadePropertyId();

    FadingLightningBeam() = default;

    platform::AnimationCurve FadeCurve;
    float FadeDuration = 0.5f;
    // Runtime: the running fade.
    platform::ResetOnCopy<platform::Tween> FadeTween;

    void Play(const platform::Spline& path, float duration, int mode) override;
    // Kills the running fade, then fades from 0 (at once) to 1 eased by the curve.
    void Fade();
};

}  // namespace corvane
