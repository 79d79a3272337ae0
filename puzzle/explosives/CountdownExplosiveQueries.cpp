/*
 * Decides whether a candidate may join the selection. A spent countdown is refused at once;
 * otherwise one pass over the selection gathers three facts, and the candidate is refused when all
 * three hold.
 */
#include "puzzle/explosives/CountdownExplosiveQueries.h"

#include "puzzle/explosives/CountdownExplosive.h"

namespace corvane {

namespace {

const CountdownExplosive* AsCountdown(const ExchangeableRef& object) {
    // Null both for an empty reference and for an object of another kind, so callers need one
    // check.
    return dynamic_cast<const CountdownExplosive*>(object.Get());
}

bool IsAtLastCount(int count) {
    // At 1, the next completed exchange brings the count to 0 and sets off the explosion.
    return count <= 1;
}

}  // namespace

bool CountdownExplosiveQueries::IsSpent(const TrackedAddContext& candidate) {
    const CountdownExplosive* countdown = AsCountdown(candidate.object);
    return countdown != nullptr && countdown->Count() == 0;
}

bool CountdownExplosiveQueries::AllowsAdd(const TrackedAddContext& candidate) const {
    if (IsSpent(candidate)) {
        return false;
    }
    bool anyCountdown = false;
    bool anyReturns = false;
    bool anyAtLastCount = false;
    for (const ExchangeableRef& member : candidate.selection) {
        if (const CountdownExplosive* countdown = AsCountdown(member)) {
            anyCountdown = true;
            anyAtLastCount = anyAtLastCount || IsAtLastCount(countdown->Count());
        }
        if (const IExchangeable* object = member.Get(); object != nullptr && object->ReturnsAfterDelay()) {
            anyReturns = true;
        }
    }
    // The facts may come from different members: a countdown at 1 beside an object that returns
    // after a delay is refused, while the same pair with the countdown at 2 is allowed.
    return !(anyCountdown && anyReturns && anyAtLastCount);
}

}  // namespace corvane
