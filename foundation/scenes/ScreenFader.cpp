/*
 * Fades by recolouring a full-screen cover. Playing out shows the cover and starts a tween that
 * tween_ keeps, so that a later stop, reset or play-out can kill it.
 */
#include "foundation/scenes/ScreenFader.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/tween/UiTweens.h"

namespace corvane {

using namespace corvane::platform;

void ScreenFader::Stop() {
    KillTweenIfActive(tween_, false);
}

void ScreenFader::Reset() {
    KillTweenIfActive(tween_, false);
}

Coroutine ScreenFader::PlayOut() {
    coverGraphic->SetColor(startColour);
    coverGroup->SetAlpha(1.0f);
    KillTweenIfActive(tween_, true);
    auto tween = TweenColor(coverGraphic, endColour, duration);
    if (easeCurve) {
        tween.SetEase(*easeCurve);
    }
    tween_ = tween;
    return WaitFor(tween_);
}

Coroutine ScreenFader::PlayIn() {
    // Hides the cover through its alpha alone; its colour stays until the next play-out sets the
    // start colour.
    coverGroup->SetAlpha(0.0f);
    return NothingToWaitFor();
}

}  // namespace corvane
