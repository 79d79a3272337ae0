#pragma once

#include "player/exchange/ExchangeRequest.h"
#include "player/exchange/IRule.h"
#include "player/exchange/TrackedAddContext.h"
#include "player/exchange/TrackedRemoveContext.h"
#include "puzzle/zones/ZoneBase.h"

namespace corvane {

// While active, an object inside the zone can be marked or unmarked only from its own side of the dividing
// plane. Direct exchanges are refused whenever the tagged collider is inside, active or not.
class CrossingZone : public ZoneBase,
                     public IRule<TrackedAddContext>,
                     public IRule<TrackedRemoveContext>,
                     public IRule<ExchangeRequest> {
public:
    bool Accept(const TrackedAddContext& context) override;
    bool Accept(const TrackedRemoveContext& context) override;
    bool Accept(const ExchangeRequest& request) override;

    bool CrossingAllows(const ExchangeableRef& object, const platform::RaycastHit& hit) const;

protected:
    void Init(const LevelStarted& message) override;
};

}  // namespace corvane
