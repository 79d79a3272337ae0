/*
 * Tests for activity first, so Kill is reached only for active tweens.
 */
#include "foundation/core/KillTweenIfActive.h"

namespace corvane {

void KillTweenIfActive(const platform::TweenBase& tween, bool complete) {
    if (tween.IsActive()) {
        tween.Kill(complete);
    }
}

}  // namespace corvane
