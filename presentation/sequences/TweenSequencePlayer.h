#pragma once

#include <cstdint>
#include <vector>

#include "foundation/core/OwnedTween.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Sequence.h"
#include "presentation/sequences/TweenStepEntry.h"

namespace corvane {

// Plays a longer animation built from tween steps as one two-way machine: opening plays the whole sequence
// forward, closing plays it backward, each with its own speed and sound. A request that arrives while the
// sequence moves reverses it smoothly through its time scale: slow to a standstill, hold, flip, speed up. The
// components on this object and below it that implement ITweenSequenceListener hear when it sets out and when
// it reaches an end, also at once when a request finds it already at the requested end.
class TweenSequencePlayer : public platform::Behaviour {
public:
    // The tween kit's ease id of the whole sequence (linear by default).
    std::int32_t ease = 1;
    float openTimeScale = 1.0f;
    float closeTimeScale = 1.0f;
    // Seconds of a smooth reversal: half slowing down, half speeding up.
    float reversalTime = 1.0f;
    // Seconds of standstill between the two halves.
    float reversalHold = 0.0f;
    platform::SoundEvent openSound;
    platform::SoundEvent closeSound;
    std::vector<TweenStepEntry> entries;

    // Builds the sequence on first use, then reverses a moving sequence (also toward the direction it already
    // moves in) or plays a stopped one in the requested direction.
    void Play(bool open);
    // Resets every step in list order, then builds the sequence anew.
    void Rebuild();

    // Plays the sequence one way and posts that direction's sound (after starting it, so a missing sound fails
    // with the sequence moving); at the requested end already, the end notice goes out first.
    void PlayDirection(bool open, bool applyTimeScale);
    // Replaces any running reversal with a new one from the sequence's current time scale.
    void SmoothReverse(bool open);
    // A fresh paused sequence of the entries, never auto-killed. A missing step is a null-reference error and
    // an unknown placement an argument-out-of-range error; the entries before it are placed.
    void Build();
    void AppendStep(const TweenStepEntry& entry, float& end, float& insertTime);
    void InsertStep(const TweenStepEntry& entry, float& end, float& insertTime);
    void NotifyPlay();
    void NotifyEnd();

    // Empty until the first Play or Rebuild.
    const platform::Sequence& sequence() const { return runtime_->sequence; }
    const platform::Sequence& reversal() const { return runtime_->reversal; }

private:
    // Their callbacks reach this player, so they end with it.
    struct Runtime {
        OwnedTween<platform::Sequence> sequence;
        OwnedTween<platform::Sequence> reversal;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
