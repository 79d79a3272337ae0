/*
 * Runs the countdown of a timed grab lock: a 0.02 step on 0.01 seconds left stops at zero, the
 * value the expiry test looks for.
 */
#include "player/bodies/LockState.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace corvane {

void LockState::Tick(float deltaTime) {
    if (kind_ == LockKind::Timed) {
        remainingSeconds_ = std::max(0.0f, remainingSeconds_ - deltaTime);
    }
}

bool LockState::IsExpired() const {
    return kind_ == LockKind::Timed && platform::Mathf::Approximately(remainingSeconds_, 0.0f);
}

}  // namespace corvane
