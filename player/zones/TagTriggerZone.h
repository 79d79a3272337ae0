#pragma once

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace corvane {

// Tells the whole game when bodies carrying a tag start and stop touching this zone's collider: the first
// tagged contact to arrive and the last to leave, with the zone's own collider so listeners can tell zones
// apart. Contacts are collisions, not trigger overlaps.
class TagTriggerZone : public platform::Behaviour {
public:
    static platform::StaticEvent<platform::Ref<platform::Collider>> Entered;
    static platform::StaticEvent<platform::Ref<platform::Collider>> Exited;

    platform::Ref<Tag> requiredTag;
    // Filled from the zone's own object when missing.
    platform::Ref<platform::Collider> zoneCollider;
    // Runtime: tagged contacts that entered and have not left; never below zero.
    int contactCount = 0;

    void Awake() override;
    void OnCollisionEnter(platform::Collision& collision) override;
    void OnCollisionExit(platform::Collision& collision) override;
};

}  // namespace corvane
