#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenStore.h"

namespace corvane::platform {

// The kit's per-engine state: the root tweens it drives and its defaults. Fixed tweens run in each fixed step
// (FramePhase::FixedTweens), normal and independent ones after Update and the coroutines (FramePhase::Tweens),
// late ones after LateUpdate (FramePhase::LateTweens), each list in creation order. A tween counts from the
// game time at which it was created or set playing, as a timed wait does, so one that set out during this
// frame's updates first advances in the next frame (TweenCore::PassDelta). Killed tweens leave at the end of a
// pass.
//
// A plain tween (see TweenCore::plain) is stepped on a short path, from its state in the list's store (see
// PlainTweenState): a pass over plain tweens walks the store in order and calls each setter.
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
    // Sorts new tweens into the list of their update kind (their settings are made by then).
    void Distribute();
    void Run(UpdateType type);
    // After a tween's general update, or a short-path frame that it left: keeps it (attached again when it
    // qualifies) at index `kept`, moves it to the list of its new kind, or drops it. Answers the next `kept`.
    std::size_t Settle(TweenStore& store, UpdateType type, std::size_t i, std::size_t kept);

    std::vector<std::shared_ptr<TweenCore>> fresh_;
    std::array<TweenStore, 3> stores_;
    Ease defaultEase_ = Ease::OutQuad;
    // Last, so the frame stops calling this manager before anything else of it goes.
    SubscriptionList hooks_;
};

}  // namespace corvane::platform
