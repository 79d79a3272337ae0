/*
 * Covers the screen in one step and uncovers it with a tween, which is kept so that Stop, Reset or
 * the next PlayIn can end it.
 */
#include "foundation/scenes/CanvasFader.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/tween/Ease.h"
#include "platform/tween/UiTweens.h"

namespace corvane {

using namespace corvane::platform;

void CanvasFader::Stop() {
    KillTweenIfActive(tween_, false);
}

void CanvasFader::Reset() {
    KillTweenIfActive(tween_, false);
}

Coroutine CanvasFader::PlayOut() {
    coverGraphic->SetColor(colour);
    coverGroup->SetAlpha(1.0f);
    return NothingToWaitFor();
}

Coroutine CanvasFader::PlayIn() {
    KillTweenIfActive(tween_, true);
    // The explicit start at 1 makes the fade independent of the group's current alpha.
    tween_ = TweenFade(coverGroup, 0.0f, duration).From(1.0f, true).SetEase(Ease::Linear);
    return WaitFor(tween_);
}

}  // namespace corvane
