#pragma once

#include <memory>

#include "platform/tween/SequenceCore.h"
#include "platform/tween/Tween.h"

namespace corvane::platform {

// A handle to a sequence: tweens, intervals and callbacks on one timeline, played, eased, scaled and controlled
// as one tween (see SequenceCore for how it plays). Build it before it first updates; a tween put in it must
// not have started, and from then on the sequence controls it. Converts to Tween.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core) : TweenHandle(std::move(core)) {}

    // After everything placed so far.
    Sequence& Append(const TweenBase& tween);
    // At the start of the tween placed last (0 when there is none), running alongside it.
    Sequence& Join(const TweenBase& tween);
    // At `atPosition` seconds.
    Sequence& Insert(float atPosition, const TweenBase& tween);
    // At 0, moving everything else later by the tween's length.
    Sequence& Prepend(const TweenBase& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);

private:
    SequenceCore* Building(const char* operation) const;
};

}  // namespace corvane::platform
