/*
 * Play builds the line, applies the segment count, then starts the flash and the fade together;
 * the mode only decides the flag given to the flash.
 */
#include "presentation/effects/FadingLightningBeam.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "foundation/core/KillTweenIfActive.h"

#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int FadingLightningBeam::FadePropertyId() {
    return ShaderPropertyId<kFadeProperty>();
}

void FadingLightningBeam::Play(const Spline& path, float duration, int mode) {
    BuildLine(path, 0.0f);
    ApplySegmentCount();
    Flash(duration, mode == 2);
    Fade();
}

void FadingLightningBeam::Fade() {
    // Two live fades would both write the same material float.
    KillTweenIfActive(FadeTween, false);
    FadeTween = TweenFloat(Material(), 1.0f, FadePropertyId(), FadeDuration).From(0.0f).SetEase(FadeCurve);
}

}  // namespace corvane
