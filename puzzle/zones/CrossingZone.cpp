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

bool CrossingZone::CrossingAllows(const ExchangeableRef& object, const RaycastHit& hit) const {
    return !IsActive() || !InsideContains(object) || SameSide(hit.point, object->ExchangePosition());
}

void CrossingZone::Init(const LevelStarted& message) {
    ZoneBase::Init(message);
    Selection()->addRules.Add(Ref<IRule<TrackedAddContext>>(this));
    Selection()->removeRules.Add(Ref<IRule<TrackedRemoveContext>>(this));
    RuleSet()->rules->Add(Ref<IRule<ExchangeRequest>>(this));
}

void CrossingZone::OnZoneDestroyed() {
    ZoneBase::OnZoneDestroyed();
    if (Selection()) {
        Selection()->addRules.Remove(Ref<IRule<TrackedAddContext>>(this));
        Selection()->removeRules.Remove(Ref<IRule<TrackedRemoveContext>>(this));
    }
    if (RuleSet()) {
        RuleSet()->rules->Remove(Ref<IRule<ExchangeRequest>>(this));
    }
}

}  // namespace corvane
