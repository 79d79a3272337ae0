#pragma once

#include "platform/core/Behaviour.h"
#include "player/exchange/IRule.h"
#include "player/exchange/TrackedAddContext.h"

namespace corvane {

// A rule of the player's selection: a spent countdown explosive cannot be marked, and no pair may be made that
// would come back after a delay while a countdown explosive in it is at its last count.
class CountdownExplosiveQueries : public platform::Behaviour, public IRule<TrackedAddContext> {
public:
    // The selection walked includes the candidate itself, so a candidate at its last count that returns after a
    // delay refuses itself.
    bool AllowsAdd(const TrackedAddContext& candidate) const;
    // The candidate is a countdown explosive whose count is 0.
    static bool IsSpent(const TrackedAddContext& candidate);

    bool Accept(const TrackedAddContext& context) override { return AllowsAdd(context); }
};

}  // namespace corvane
