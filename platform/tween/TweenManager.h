#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace corvane::platform {

// The kit's per-engine state: the root tweens it drives and its defaults. Fixed tweens run in each fixed step
// (FramePhase::FixedTweens), normal and independent ones after Update and the coroutines (FramePhase::Tweens),
// late ones after LateUpdate (FramePhase::LateTweens), each list in creation order. A tween created during a
// pass is first advanced by the next pass. Killed tweens leave at the end of a pass.
//
// A plain tween (see TweenCore::plain) is stepped on a short path: its list entry keeps the settings the step
// reads, so that a pass over plain tweens runs through the list and one cache line of each tween.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's kit.
    static TweenManager& Current();

    void Add(std::shared_ptr<TweenCore> tween);

    // The ease new tweens get (and what Unset means for them); OutQuad until changed.
    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }

    // Root tweens still alive (started or not); tweens inside sequences do not count.
    int ActiveTweenCount() const;

private:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        PlainSettings plain;  // valid while tween->plain()
    };
    using TweenList = std::vector<Entry>;

    struct Pass;

    // Sorts new tweens into the list of their update kind (their settings are made by then).
    void Distribute();
    void Run(UpdateType type);
    // Steps the run of plain tweens of values of type T starting at index i; answers the index after it.
    template <class T>
    std::size_t RunPlain(Pass& pass, std::size_t i);
    // After a tween's general update: keeps it in the list, moves it to the list of its new kind, or drops it.
    void Settle(Pass& pass, std::size_t i);

    std::vector<std::shared_ptr<TweenCore>> fresh_;
    std::array<TweenList, 3> lists_;
    std::vector<int> hooks_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace corvane::platform
