#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// A two-way machine over one tween that a subclass describes: true plays it forward (open), false backward
// (close), each direction with its own time scale and sound. A signal that arrives while the tween moves
// reverses it smoothly through the tween's time scale: slow to a standstill, hold, flip, speed up again.
// Subclasses also serve as steps of a longer tween sequence, which uses Duration, CreateTween and Reset.
class TweenStep : public platform::Behaviour, public ISignalReceiver {
public:
    TweenStep() = default;

    float openTimeScale = 1.0f;
    float closeTimeScale = 1.0f;
    // Seconds of a smooth reversal: half slowing down, half speeding up.
    float reversalTime = 1.0f;
    // Seconds of standstill between the two halves.
    float reversalHold = 0.0f;
    platform::SoundEvent openSound;
    platform::SoundEvent closeSound;

    // Seconds of the step's tween.
    virtual float Duration() const = 0;
    // Builds the step's tween, not yet started; the caller owns it from then on.
    virtual platform::Tween CreateTween() = 0;
    // Returns the step to its start.
    virtual void Reset() = 0;

    // Builds the tween on first use (paused, never auto-killed), then reverses a moving tween or plays a
    // stopped one in the requested direction.
    void Receive(bool open) override;
    // Plays the tween one way and posts that direction's sound, even when the tween is already at that end.
    // The sound is posted after the tween was started, so an unset sound fails with the tween moving.
    void PlayDirection(bool open, bool applyTimeScale);
    // Replaces any running reversal with a new one from the tween's current time scale; it runs even when
    // the requested direction is the current one.
    void SmoothReverse(bool open);

    // Tell every ITweenSequenceListener on this object and below it, inactive ones included.
    void NotifyPlay();
    void NotifyEnd();

    // Kills the tween and the reversal, whose flip would otherwise reach this destroyed step.
    void OnDestroy() override;

protected:
    // Built by the first signal; a subclass's Reset may kill and clear it so that the next signal builds anew.
    platform::ResetOnCopy<platform::Tween> tween;
    platform::ResetOnCopy<platform::Sequence> reversal;
};

}  // namespace corvane
