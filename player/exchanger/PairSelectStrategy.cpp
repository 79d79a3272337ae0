/*
 * Marks or unmarks the aimed object on each trigger and makes a request once the selection can
 * fill the pair buffer. TryCreate reports every shot through fired_, including misses and refused
 * toggles, before it looks at the selection. Completing a pair takes its objects out of the set.
 */
#include "player/exchanger/PairSelectStrategy.h"

#include "foundation/input/InputService.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchanger/ExchangeHitTarget.h"

namespace corvane {

using namespace corvane::platform;

bool PairSelectStrategy::IsActive() {
    return InputService::MarkTriggered();
}

bool PairSelectStrategy::TryCreate(std::span<const RaycastHit> hits, int count,
                                   std::shared_ptr<ExchangePair>& request) {
    request.reset();
    ExchangeableRef target;
    if (!ExchangeHitTarget::TryGet(hits, count, target)) {
        ExchangeFireResult missed;
        // A miss still reports the nearest hit when the ray struck something that is not
        // exchangeable.
        if (count >= 1 && !hits.empty()) {
            missed.Hit = hits.front();
        }
        fired_(missed);
        return false;
    }

    const RaycastHit& hit = hits.front();
    const ToggleResult toggled = Toggle(target, hit);
    fired_(ExchangeFireResult{toggled.kind, hit});
    if (!toggled.done || !TryGetSelection(pairBuffer_)) {
        return false;
    }

    // Walks the copied buffer because Remove changes the set. Remove consults no rule, so a
    // cooldown started by the mark just made cannot hold the pair back.
    for (const ExchangeableRef& object : pairBuffer_) {
        selection_->Remove(object);
    }
    request = ExchangePair::FromArray(pairBuffer_);
    return true;
}

PairSelectStrategy::ToggleResult PairSelectStrategy::Toggle(const ExchangeableRef& object, const RaycastHit& hit) {
    if (selection_->Contains(object)) {
        const bool removed = selection_->TryRemove(object, hit);
        return {removed, removed ? ExchangeFireKind::Deselected : ExchangeFireKind::None};
    }
    const bool added = selection_->TryAdd(object, hit);
    return {added, added ? ExchangeFireKind::Selected : ExchangeFireKind::None};
}

bool PairSelectStrategy::TryGetSelection(std::span<ExchangeableRef> buffer) const {
    // Tested first because CopyTo logs an error when the set is too small. With two slots, the
    // first mark stops here and the second goes on.
    if (selection_->Count() < static_cast<int>(buffer.size())) {
        return false;
    }
    selection_->CopyTo(buffer);
    return true;
}

}  // namespace corvane
