/*
 * Resolves the first hit to the exchangeable on its collider's object, leaving target null on
 * every failure.
 */
#include "player/exchanger/ExchangeHitTarget.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace corvane {

using namespace corvane::platform;

bool ExchangeHitTarget::TryGet(std::span<const RaycastHit> hits, int count, ExchangeableRef& target) {
    target = nullptr;
    // A reused buffer keeps its full size after a cast without hits, so only count tells whether
    // its first slot is current.
    if (count < 1 || hits.empty()) {
        return false;
    }
    const Ref<Collider> collider = hits.front().collider();
    if (!collider) {
        return false;
    }
    const Ref<IExchangeable> exchangeable = collider->gameObject()->GetComponent<IExchangeable>();
    if (!exchangeable) {
        return false;
    }
    target = exchangeable;
    return true;
}

}  // namespace corvane
