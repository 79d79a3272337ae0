#pragma once

#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace corvane::platform {

// A timeline of tweens, intervals and callbacks played as one tween. Its tweens start (and read their start
// values) when the timeline reaches them, so each picks up where the earlier ones left its target. Moving
// forward handles entries in time order, moving backward in reverse; a callback runs when the timeline passes
// its time, in either direction during updates and only forward on Complete or Goto. Callbacks at time 0 run
// when the sequence sets out from a fresh start (first play, restart, rewind, each restarted loop). The layout is fixed
// once the sequence has started or been put in another one.
class SequenceCore final : public TweenCore {
public:
    // A sequence eases linearly until told otherwise; Unset still means the kit's default ease.
    explicit SequenceCore(Ease defaultEase);
    ~SequenceCore() override;
    SequenceCore(const SequenceCore&) = delete;
    SequenceCore& operator=(const SequenceCore&) = delete;

    // Each refuses (with a warning naming `operation`) a sequence that can no longer change, and a tween that
    // is invalid, already started, already inside a sequence, or this sequence itself.
    void Insert(double at, const std::shared_ptr<TweenCore>& tween, const char* operation);
    void Append(const std::shared_ptr<TweenCore>& tween);
    // At the start of the tween added last (0 when none was).
    void Join(const std::shared_ptr<TweenCore>& tween);
    // At 0, moving everything else later by the tween's length.
    void Prepend(const std::shared_ptr<TweenCore>& tween);
    void AppendInterval(double seconds);
    void InsertCallback(double at, TweenCallback callback, const char* operation);
    void AppendCallback(TweenCallback callback);

    void ReleaseFunctions() override;
    void KillTree() override;

protected:
    void DoStartup() override {}
    void Render(double from, double to, bool forward, TweenMoveMode mode) override;

private:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        TweenCallback callback;
    };

    bool CanChange(const char* operation) const;
    bool Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const;
    void Adopt(double at, const std::shared_ptr<TweenCore>& tween, bool first);
    void Place(double at, Entry entry, bool first);
    // The children's time for a position inside a loop: eased, mirrored on yoyo loops.
    double ChildTime(long long loop, double local) const;
    // Brings every entry to children's time `time`, from where the previous call left them.
    void ApplyChildren(double time, bool preferForward, TweenMoveMode mode);

    std::vector<Entry> entries_;
    double lastTweenStart_ = 0.0;
    double childTime_ = 0.0;
    bool leftStart_ = false;  // the time-0 callbacks ran since the children were last put back at the start
};

}  // namespace corvane::platform
