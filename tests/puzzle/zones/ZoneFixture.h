/*
 * Builds the scene that zone tests share, for whichever zone type is given as the template
 * argument. The constructor wires the player, the zone and the level-start message together but
 * does not start the zone, so a derived fixture can set further fields and then call StartLevel.
 * From there tests work on the collider set and the selection directly, without waiting for
 * physics to find overlaps.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/levels/LevelStarted.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/sound/SoundBank.h"
#include "player/bodies/LockableBody.h"
#include "player/colliders/ColliderSet.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "tests/player/exchange/TestExchangeable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {

// A player with its selection and rule set, and a zone box 4 m along x (so the plane is the x axis: +z is one
// side, -z the other) with its collider set, started as a level start would.
template <class Zone>
class ZoneFixture : public EngineFixture {
protected:
    ZoneFixture() {
        // Registered before a zone can post them, each with a length of 100.
        for (const char* sound : {"Zone_On", "Zone_Off", "Zone_Trigger"}) {
            platform::SoundBank::RegisterEvent(sound, 100);
        }
        tag = platform::ScriptableObject::CreateInstance<Tag>();
        auto playerObject = MakeObject("Player");
        selection = playerObject->AddComponent<TrackedObjectSet>();
        selection->logEnabled = false;
        ruleSet = playerObject->AddComponent<ExchangeRuleSet>();
        // The zone below is given this same tag, which is how it tells the player from a crate.
        playerObject->AddComponent<TagSet>()->Add(tag);
        player = playerObject->AddComponent<platform::SphereCollider>();

        auto zoneObject = MakeObject("Zone");
        box = zoneObject->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 2, 1});
        set = zoneObject->AddComponent<ColliderSet>();
        zone = zoneObject->AddComponent<Zone>();
        zone->ZoneTag = tag;
        zone->Box = box;
        zone->Colliders = set;
        zone->ActivateSound = platform::SoundEvent("Zone_On");
        zone->DeactivateSound = platform::SoundEvent("Zone_Off");
        // The zone receives the selection and the rule set through this message, so both must be
        // filled in before StartLevel sends it.
        message.Selection = selection;
        message.RuleSet = ruleSet;
    }

    void StartLevel() { zone->OnLevelStarted(message); }

    // An exchangeable crate (with a lockable body when asked) at its exchange position.
    platform::Ref<TestExchangeable> MakeCrate(const std::string& name, platform::Vector3 position,
                                              bool lockable = false) {
        auto object = MakeObject(name);
        object->AddComponent<platform::SphereCollider>();
        if (lockable) {
            object->AddComponent<LockableBody>();
        }
        auto crate = object->AddComponent<TestExchangeable>();
        // Sets the exchange position alone; the transform is not touched here, so a crate counts
        // as inside the zone once a test adds its collider to the set, wherever its position lies.
        crate->position = position;
        return crate;
    }
    static platform::RaycastHit HitAt(platform::Vector3 point) {
        platform::RaycastHit hit;
        hit.point = point;
        return hit;
    }
    platform::Collider& ColliderOf(const platform::Ref<TestExchangeable>& crate) {
        // Dereferenced without a check: the crate needs a collider, which MakeCrate adds.
        return *crate->GetComponent<platform::Collider>();
    }
    // Marks without the zone's rules in the way.
    void Mark(const platform::Ref<TestExchangeable>& crate) {
        // Remembers the state so that a zone that was already inactive stays so. Switching can
        // post the zone's on and off sounds, so tests that compare sounds clear the posts after
        // marking.
        const bool active = zone->IsActive();
        zone->Deactivate();
        ASSERT_TRUE(selection->TryAdd(ExchangeableRef(crate), HitAt(crate->position)));
        if (active) {
            zone->Activate();
        }
    }

    platform::Ref<Tag> tag;
    platform::Ref<TrackedObjectSet> selection;
    platform::Ref<ExchangeRuleSet> ruleSet;
    platform::Ref<platform::Collider> player;
    platform::Ref<platform::BoxCollider> box;
    platform::Ref<ColliderSet> set;
    platform::Ref<Zone> zone;
    LevelStarted message{0};
};

}  // namespace corvane::testing
