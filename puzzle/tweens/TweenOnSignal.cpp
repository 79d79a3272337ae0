/*
 * Turns a true signal into a two-part press sequence, built anew for each press.
 */
#include "puzzle/tweens/TweenOnSignal.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

void TweenOnSignal::Awake() {
    if (target) {
        restPosition = target->position();
    }
}

void TweenOnSignal::Receive(bool value) {
    if (value) {
        Play();
    }
}

void TweenOnSignal::Play() {
    if (!target) {
        throw NullReferenceError("TweenOnSignal has no target to press");
    }
    // Has to run before the new sequence replaces the handle to the old one.
    KillTweenIfActive(tween, true);
    // The default duration of 0.1 gives 0.05 seconds each way.
    const float half = duration * 0.5f;
    tween = Tweens::NewSequence();
    tween.Append(TweenLocalMove(target, pressedLocalPosition, half));
    // The return is not a local move like the one before it, because Awake stored position().
    tween.Append(TweenMove(target, restPosition, half));
    sound.Post(gameObject());
}

}  // namespace corvane
