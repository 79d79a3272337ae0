/*
 * Answers mark, unmark and exchange requests from the inside list and plane test that ZoneBase
 * keeps, after Init has joined the zone to the three rule lists.
 */
#include "puzzle/zones/CrossingZone.h"

namespace corvane {

using namespace corvane::platform;

bool CrossingZone::Accept(const TrackedAddContext& context) {
    return CrossingAllows(context.object, context.hit);
}

bool CrossingZone::Accept(const TrackedRemoveContext& context) {
    return CrossingAllows(context.object, context.hit);
}

bool CrossingZone::Accept(const ExchangeRequest& request) {
    return !TaggedInside() && CrossingAllows(request.B, request.Hit);
}

// Evaluated left to right: an object not listed inside passes before its position is asked for.
bool CrossingZone::CrossingAllows(const ExchangeableRef& object, const RaycastHit& hit) const {
    return !IsActive() || !InsideContains(object) || SameSide(hit.point, object->ExchangePosition());
}

void CrossingZone::Init(const LevelStarted& message) {
    // Must run first, as it stores the selection and rule set used below.
    ZoneBase::Init(message);
    JoinedRules() += Selection()->addRules.Subscribe(Ref<IRule<TrackedAddContext>>(this));
    JoinedRules() += Selection()->removeRules.Subscribe(Ref<IRule<TrackedRemoveContext>>(this));
    JoinedRules() += RuleSet()->rules->Subscribe(Ref<IRule<ExchangeRequest>>(this));
}

}  // namespace corvane
