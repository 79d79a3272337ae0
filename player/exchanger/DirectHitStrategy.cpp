/*
 * Turns the exchange input into a request that pairs the player's own exchangeable with the
 * nearest hit's target. TryCreate finds the target, builds a candidate for the shared rules to
 * judge, and hands it out only when none refuses. Without a usable target it fails silently; a
 * rule's refusal is logged.
 */
#include "player/exchanger/DirectHitStrategy.h"

#include <string>

#include "foundation/input/InputService.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "player/exchange/ExchangeLogText.h"
#include "player/exchanger/ExchangeHitTarget.h"

namespace corvane {

using namespace corvane::platform;

DirectHitStrategy::DirectHitStrategy(ExchangeableRef own, RuleList rules)
    : own_(std::move(own)), rules_(std::move(rules)) {
    if (!rules_) {
        throw ArgumentNullError("rules");
    }
}

bool DirectHitStrategy::IsActive() {
    return InputService::ExchangeTriggered();
}

bool DirectHitStrategy::TryGetTarget(std::span<const RaycastHit> hits, int count, ExchangeableRef& target) {
    // The order matters: target is non-null only once TryGet has succeeded.
    return ExchangeHitTarget::TryGet(hits, count, target) && target->CanBeTargeted();
}

bool DirectHitStrategy::TryCreate(std::span<const RaycastHit> hits, int count, std::shared_ptr<ExchangePair>& request) {
    request.reset();
    ExchangeableRef target;
    if (!TryGetTarget(hits, count, target)) {
        return false;
    }
    // A successful TryGetTarget implies that hits is not empty, so front() exists.
    auto candidate = std::make_shared<ExchangeRequest>(own_, target, hits.front());
    if (!rules_->AllAccept(*candidate)) {
        Debug::Log(std::string(kLogPrefix) + kRefusedText + target.LogName() + ExchangeLogText::kRefused);
        return false;
    }
    request = std::move(candidate);
    return true;
}

}  // namespace corvane
