#include "presentation/effects/FadingLightningBeam.h"

#include "platform/render/Shader.h"
#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int FadingLightningBeam::FadePropertyId() {
    static const int id = Shader::PropertyToID(kFadeProperty);
    return id;
}

void FadingLightningBeam::Play(const Spline& path, float duration, int mode) {
    BuildLine(path, 0.0f);
    ApplySegmentCount();
    Flash(duration, mode == 2);
    Fade();
}

void FadingLightningBeam::Fade() {
    if (FadeTween.IsActive()) {
        FadeTween.Kill();
    }
    FadeTween = TweenFloat(Material(), 1.0f, FadePropertyId(), FadeDuration).From(0.0f).SetEase(FadeCurve);
}

}  // namespace corvane
