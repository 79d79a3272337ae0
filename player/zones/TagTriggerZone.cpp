#include "player/zones/TagTriggerZone.h"

#include "foundation/tags/TagSet.h"
#include "platform/core/GameObject.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<Ref<Collider>> TagTriggerZone::Entered;
StaticEvent<Ref<Collider>> TagTriggerZone::Exited;

void TagTriggerZone::Awake() {
    if (!zoneCollider) {
        zoneCollider = GetComponent<Collider>();
    }
}

void TagTriggerZone::OnCollisionEnter(Collision& collision) {
    if (!TagSet::HasTag(Ref<Component>(collision.collider()), requiredTag)) {
        return;
    }
    if (contactCount == 0) {
        Entered.Raise(zoneCollider);
    }
    ++contactCount;
}

void TagTriggerZone::OnCollisionExit(Collision& collision) {
    if (!TagSet::HasTag(Ref<Component>(collision.collider()), requiredTag)) {
        return;
    }
    // An exit that never entered (a body already touching when the zone woke) would leave the count below zero,
    // and the next real contact would then go unannounced.
    if (contactCount == 0) {
        return;
    }
    --contactCount;
    if (contactCount == 0) {
        Exited.Raise(zoneCollider);
    }
}

}  // namespace corvane
