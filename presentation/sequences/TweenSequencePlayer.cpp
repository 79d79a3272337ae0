/*
 * Strings the tweens of the entries' steps into one paused sequence, then only runs that sequence
 * forward or backward. Play builds it on first demand and either starts it through PlayDirection
 * or, while it moves, goes through SmoothReverse, whose callback ends in PlayDirection too. Steps
 * contribute through CreateTween and Duration; their own speeds and sounds play no part here.
 */
#include "presentation/sequences/TweenSequencePlayer.h"

#include <algorithm>
#include <string>

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"
#include "presentation/sequences/ITweenSequenceListener.h"
#include "presentation/sequences/SequenceReversal.h"

namespace corvane {

using namespace corvane::platform;

void TweenSequencePlayer::Play(bool open) {
    if (runtime_->sequence.IsEmpty()) {
        Build();
    }
    if (runtime_->sequence.IsActive() && runtime_->sequence.IsPlaying()) {
        SmoothReverse(open);
        return;
    }
    // A reversal still slowing a sequence that has meanwhile stopped at an end would flip it against this
    // request.
    KillTweenIfActive(runtime_->reversal, false);
    PlayDirection(open, true);
}

// The new sequence is left paused, so nothing moves until the next Play.
void TweenSequencePlayer::Rebuild() {
    for (const TweenStepEntry& entry : entries) {
        entry.step->Reset();
    }
    Build();
}

void TweenSequencePlayer::PlayDirection(bool open, bool applyTimeScale) {
    Sequence& sequence = runtime_->sequence;
    if (open) {
        if (applyTimeScale) {
            sequence.SetTimeScale(openTimeScale);
        }
        // A sequence already at its end does not complete again, so listeners waiting for the end
        // are told here by hand.
        if (Mathf::Approximately(sequence.ElapsedPercentage(true), 1.0f)) {
            NotifyEnd();
        }
        sequence.PlayForward();
    } else {
        if (applyTimeScale) {
            sequence.SetTimeScale(closeTimeScale);
        }
        if (Mathf::Approximately(sequence.ElapsedPercentage(true), 0.0f)) {
            NotifyEnd();
        }
        sequence.PlayBackwards();
    }
    const SoundEvent& sound = open ? openSound : closeSound;
    sound.Post(gameObject());
}

void TweenSequencePlayer::SmoothReverse(bool open) {
    // The flip passes false because the time scale has just reached 0 and the reversal's second
    // half eases it up; setting the full speed there would make the motion jump.
    runtime_->reversal = SmoothReversal(runtime_->sequence, open ? openTimeScale : closeTimeScale, reversalTime,
                                        reversalHold, [this, open] { PlayDirection(open, false); });
}

void TweenSequencePlayer::Build() {
    Sequence sequence = Tweens::NewSequence();
    // Without this the sequence would be destroyed on completing and could not be played backward
    // to close.
    sequence.SetAutoKill(false).SetEase(static_cast<int>(ease)).Pause();
    // Completion marks the open end and rewinding the closed one; both send the same notice.
    sequence.OnPlay([this] { NotifyPlay(); }).OnComplete([this] { NotifyEnd(); }).OnRewind([this] { NotifyEnd(); });
    runtime_->sequence = sequence;
    float end = 0.0f;
    float insertTime = 0.0f;
    // Two running times are kept: the end of everything placed, and the point from which inserts
    // count. An append of 1 s after a 0.5 s delay sets both to 1.5. An insert of 2 s with delay
    // 0.25 then starts at 1.75 and moves the end to 3.75; a second insert counts on from 1.75,
    // while an append would start at 3.75.
    for (const TweenStepEntry& entry : entries) {
        switch (entry.kind) {
            case TweenStepPlacement::Append:
                AppendStep(entry, end, insertTime);
                break;
            case TweenStepPlacement::Insert:
                InsertStep(entry, end, insertTime);
                break;
            default:
                throw ArgumentOutOfRangeError(
                    "kind", "Unknown tween step placement " + std::to_string(static_cast<int>(entry.kind)) + ".");
        }
    }
}

void TweenSequencePlayer::AppendStep(const TweenStepEntry& entry, float& end, float& insertTime) {
    const Tween tween = entry.step->CreateTween();
    if (entry.delay > 0.0f) {
        runtime_->sequence.AppendInterval(entry.delay);
    }
    runtime_->sequence.Append(tween);
    end = end + entry.step->Duration() + entry.delay;
    insertTime = end;
}

void TweenSequencePlayer::InsertStep(const TweenStepEntry& entry, float& end, float& insertTime) {
    const Tween tween = entry.step->CreateTween();
    insertTime = insertTime + entry.delay;
    runtime_->sequence.Insert(insertTime, tween);
    // A short insert may finish before what is already there, so the end never moves back.
    end = std::max(end, insertTime + entry.step->Duration());
}

void TweenSequencePlayer::NotifyPlay() {
    NotifySequenceListeners(*this, &ITweenSequenceListener::OnSequencePlay);
}

void TweenSequencePlayer::NotifyEnd() {
    NotifySequenceListeners(*this, &ITweenSequenceListener::OnSequenceEnd);
}

}  // namespace corvane
