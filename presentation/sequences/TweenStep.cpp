/*
 * Drives a single step on its own, without a sequence player. Receive creates the tween on the
 * first signal and keeps it for later ones, then either starts it through PlayDirection or
 * reverses it while it moves. The tween's callbacks pass its start and both its ends on to the
 * listeners.
 */
#include "presentation/sequences/TweenStep.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/GameObject.h"
#include "presentation/sequences/ITweenSequenceListener.h"
#include "presentation/sequences/SequenceReversal.h"

namespace corvane {

using namespace corvane::platform;

void TweenStep::Receive(bool open) {
    if (tween.IsEmpty()) {
        tween = CreateTween();
        // Kept alive after completing so a later signal can run it backward, and paused so it
        // waits until direction and speed are set.
        tween.SetAutoKill(false)
            .Pause()
            .OnPlay([this] { NotifyPlay(); })
            .OnRewind([this] { NotifyEnd(); })
            .OnComplete([this] { NotifyEnd(); });
    }
    if (tween.IsPlaying()) {
        SmoothReverse(open);
        return;
    }
    // A reversal still running for a tween that has already stopped at an end would later flip it against
    // this signal.
    KillTweenIfActive(reversal, false);
    PlayDirection(open, true);
}

void TweenStep::PlayDirection(bool open, bool applyTimeScale) {
    if (open) {
        if (applyTimeScale) {
            tween.SetTimeScale(openTimeScale);
        }
        tween.PlayForward();
    } else {
        if (applyTimeScale) {
            tween.SetTimeScale(closeTimeScale);
        }
        tween.PlayBackwards();
    }
    const SoundEvent& sound = open ? openSound : closeSound;
    sound.Post(gameObject());
}

void TweenStep::SmoothReverse(bool open) {
    // At the flip the time scale is 0 and the reversal raises it to the target, so PlayDirection
    // must leave it alone.
    reversal = SmoothReversal(tween, open ? openTimeScale : closeTimeScale, reversalTime, reversalHold,
                              [this, open] { PlayDirection(open, false); });
}

void TweenStep::NotifyPlay() {
    NotifySequenceListeners(*this, &ITweenSequenceListener::OnSequencePlay);
}

void TweenStep::NotifyEnd() {
    NotifySequenceListeners(*this, &ITweenSequenceListener::OnSequenceEnd);
}

}  // namespace corvane
