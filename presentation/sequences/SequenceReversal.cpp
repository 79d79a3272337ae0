/*
 * Holds what the single step and the sequence player share: telling listeners about a start or an
 * end, and turning a moving tween around through its time scale. The caller keeps the returned
 * sequence and supplies the direction change as the callback.
 */
#include "presentation/sequences/SequenceReversal.h"

#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

void NotifySequenceListeners(const Component& owner, void (ITweenSequenceListener::*notify)()) {
    const std::vector<Ref<ITweenSequenceListener>> listeners =
        owner.GetComponentsInChildren<ITweenSequenceListener>(true);
    for (const auto& listener : listeners) {
        // An earlier listener may have destroyed a later one at once.
        if (listener) {
            ((*listener).*notify)();
        }
    }
}

Sequence SmoothReversal(const TweenBase& moving, float targetScale, float reversalTime, float reversalHold,
                        TweenCallback flip) {
    const float half = reversalTime * 0.5f;
    Sequence reversal = Tweens::NewSequence();
    reversal.Append(TweenTimeScale(moving, 0.0f, half));
    // Read while the reversal is built, before any slowing. With a time of 1 and a hold of 0.2, a
    // moving tween flips at 0.7 s and a standing one at 0.5 s.
    if (moving.timeScale() != 0.0f) {
        reversal.AppendInterval(reversalHold);
    }
    reversal.AppendCallback(std::move(flip));
    reversal.Append(TweenTimeScale(moving, targetScale, half));
    return reversal;
}

}  // namespace corvane
