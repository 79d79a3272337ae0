/*
 * Tests a zone whose box sets a dividing plane, which decides from where the objects in its
 * collider set may be marked or exchanged. The fixture starts the level before each test body, and
 * by then the zone has joined the selection's add and remove rules and the exchange rules. Tests
 * put crates into the set by hand, then ask with a hit built for a chosen point and check the
 * answer.
 */
#include "puzzle/zones/CrossingZone.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "tests/puzzle/zones/ZoneFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class CrossingZoneTest : public ZoneFixture<CrossingZone> {
protected:
    CrossingZoneTest() { StartLevel(); }
};

TEST_F(CrossingZoneTest, TheLongerHorizontalSideOfTheBoxDividesSpace) {
    struct Case {
        Vector3 size;
        Vector3 point;
        int side;
    };
    const std::vector<Case> cases = {
        {{4, 2, 1}, {0, 5, 1}, -1},         // wider along x: the plane is the x axis; height never matters
        {{4, 2, 1}, {3, 0, -1}, 1},         //
        {{4, 2, 1}, {7, 0, 0}, 1},          // on the plane
        {{1, 2, 4}, {1, 0, 3}, 1},          // wider along z: the plane is the z axis
        {{2, 2, 2}, {-1, 0, 0}, -1},        // square: along z too
        {{2, 2, 2}, {0.000001f, 0, 0}, 1},  // within 1e-5 of the box position
    };
    for (const Case& c : cases) {
        box->SetSize(c.size);
        // With x the longer side, z > 0 gives -1 and z < 0 gives 1. Otherwise x < 0 gives -1 and x
        // > 0 gives 1. A point on the plane counts as 1.
        EXPECT_EQ(zone->SideOf(c.point), c.side) << c.point.x << " " << c.point.z;
    }

    box->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // turning the box turns the plane
    // The loop ended on a square box, which divides along z, so the wide shape is set again.
    box->SetSize({4, 2, 1});
    EXPECT_EQ(zone->SideOf({3, 0, 3}), -1);
}

TEST_F(CrossingZoneTest, AnObjectInsideIsMarkedAndUnmarkedOnlyFromItsOwnSide) {
    auto inside = MakeCrate("Inside", {0, 0, 0.3f});
    auto outside = MakeCrate("Outside", {10, 0, 0.3f});
    set->Add(ColliderOf(inside));

    // The crate stands at z = 0.3, so z = 2 is on its side of the plane and z = -2 is across it.
    EXPECT_FALSE(selection->TryAdd(ExchangeableRef(inside), HitAt({0, 0, -2})));
    EXPECT_TRUE(selection->TryAdd(ExchangeableRef(inside), HitAt({0, 0, 2})));
    EXPECT_FALSE(selection->TryRemove(ExchangeableRef(inside), HitAt({0, 0, -2})));
    EXPECT_TRUE(selection->TryRemove(ExchangeableRef(inside), HitAt({0, 0, 2})));
    // This crate is not in the set, so the point's side does not matter.
    EXPECT_TRUE(selection->TryAdd(ExchangeableRef(outside), HitAt({0, 0, -2})));
}

TEST_F(CrossingZoneTest, WhileInactiveMarkingIsFreeButExchangesWaitForThePlayerToLeave) {
    auto inside = MakeCrate("Inside", {0, 0, 0.3f});
    auto self = MakeCrate("Self", {0, 0, 5});
    set->Add(ColliderOf(inside));
    auto exchange = [&](Vector3 from) {
        return zone->Accept(ExchangeRequest(ExchangeableRef(self), ExchangeableRef(inside), HitAt(from)));
    };
    EXPECT_TRUE(exchange({0, 0, 2}));
    EXPECT_FALSE(exchange({0, 0, -2}));

    zone->Deactivate();
    set->Add(ColliderOf(inside));
    set->Add(*player);
    EXPECT_TRUE(selection->TryAdd(ExchangeableRef(inside), HitAt({0, 0, -2})));
    // The same point was accepted while the zone was active; now the player's presence alone
    // refuses it.
    EXPECT_FALSE(exchange({0, 0, 2})) << "the player is inside";
    set->Remove(*player);
    // Refused while active, this point passes now: an inactive zone ignores sides once the player
    // has left.
    EXPECT_TRUE(exchange({0, 0, -2}));
}

TEST_F(CrossingZoneTest, JoinsTheSelectionAndExchangeRulesAtLevelStartAndLeavesThemWhenDestroyed) {
    EXPECT_EQ(selection->addRules.Count(), 1u);
    EXPECT_EQ(selection->removeRules.Count(), 1u);
    // The rule set may hold other rules too, so the test checks that exactly one goes.
    const std::size_t rules = ruleSet->rules->Count();
    EXPECT_TRUE(zone->IsActive());
    EXPECT_EQ(PostedEvents().back(), "Zone_On");

    DestroyImmediate(zone->gameObject());

    EXPECT_EQ(selection->addRules.Count(), 0u);
    EXPECT_EQ(selection->removeRules.Count(), 0u);
    EXPECT_EQ(ruleSet->rules->Count(), rules - 1);
    EXPECT_EQ(PostedEvents().back(), "Zone_Off");
}

TEST_F(CrossingZoneTest, AZoneWithoutADeactivateSoundStillLeavesTheRulesWhenDestroyed) {
    // Destroying an active zone posts this sound, so an empty event must not stop the rules from
    // being removed.
    zone->DeactivateSound = SoundEvent();
    DestroyImmediate(zone->gameObject());
    EXPECT_EQ(selection->addRules.Count(), 0u);
    EXPECT_TRUE(selection->TryAdd(ExchangeableRef(MakeCrate("Crate", {0, 0, 0})), HitAt({0, 0, 1})));
}

TEST_F(CrossingZoneTest, AZoneStartingInactiveSwitchesItsBoxOff) {
    auto object = MakeObject("Second");
    auto second = object->AddComponent<CrossingZone>();
    second->StartActive = false;
    second->ActivateSound = zone->ActivateSound;
    second->DeactivateSound = zone->DeactivateSound;
    second->Box = object->AddComponent<BoxCollider>();
    second->Colliders = object->AddComponent<ColliderSet>();
    // The level has already started, so this zone is told by hand, after its fields are set.
    second->OnLevelStarted(message);
    EXPECT_FALSE(second->IsActive());
    EXPECT_FALSE(second->Box->enabled());
    // The first zone's start posted Zone_On, so this Zone_Off comes from the second, which posts
    // it although it was never active.
    EXPECT_EQ(PostedEvents().back(), "Zone_Off");
}

}  // namespace
}  // namespace corvane::testing
