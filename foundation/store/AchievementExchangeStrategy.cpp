/*
 * Reacts to the mark input rather than building an exchange. TryCreate looks only at the first
 * hit, and when its collider carries a pose marker it plays the trigger, then unlocks the
 * achievement.
 */
#include "foundation/store/AchievementExchangeStrategy.h"

#include "foundation/input/InputService.h"
#include "platform/physics/Collider.h"
#include "puzzle/props/PoseMarker.h"

namespace corvane {

using namespace corvane::platform;

bool AchievementExchangeStrategy::IsActive() {
    return InputService::MarkTriggered();
}

bool AchievementExchangeStrategy::TryCreate(std::span<const RaycastHit> hits, int count,
                                            std::shared_ptr<ExchangePair>& request) {
    request.reset();
    if (count <= 0 || hits.empty()) {
        return false;
    }
    // A hit whose collider was destroyed since the cast carries no marker.
    const Ref<Collider> collider = hits.front().collider();
    if (!collider) {
        return false;
    }
    const Ref<PoseMarker> marker = collider->GetComponent<PoseMarker>();
    if (!marker) {
        return false;
    }
    marker->PlayTrigger();
    achievement_->Unlock();
    // Reported as no request even after an unlock, so the caller gets no exchange pair.
    return false;
}

}  // namespace corvane
