#include "presentation/sequences/TweenStep.h"

#include <vector>

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "presentation/sequences/ITweenSequenceListener.h"

namespace corvane {

using namespace corvane::platform;

namespace {

void NotifyListeners(const Component& step, void (ITweenSequenceListener::*notify)()) {
    const std::vector<Ref<ITweenSequenceListener>> listeners =
        step.GetComponentsInChildren<ITweenSequenceListener>(true);
    for (const auto& listener : listeners) {
        // An earlier listener may have destroyed a later one at once.
        if (listener) {
            ((*listener).*notify)();
        }
    }
}

}  // namespace

void TweenStep::Receive(bool open) {
    if (tween.IsEmpty()) {
        tween = CreateTween();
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
    const float targetScale = open ? openTimeScale : closeTimeScale;
    const float half = reversalTime * 0.5f;
    reversal = Tweens::NewSequence();
    reversal.Append(TweenTimeScale(tween, 0.0f, half));
    if (tween.timeScale() != 0.0f) {
        reversal.AppendInterval(reversalHold);
    }
    reversal.AppendCallback([this, open] { PlayDirection(open, false); });
    reversal.Append(TweenTimeScale(tween, targetScale, half));
}

void TweenStep::NotifyPlay() {
    NotifyListeners(*this, &ITweenSequenceListener::OnSequencePlay);
}

void TweenStep::NotifyEnd() {
    NotifyListeners(*this, &ITweenSequenceListener::OnSequenceEnd);
}

}  // namespace corvane
