/*
 * Checks a SignalTriggerZone, which is on while at least one collider carrying one of its tags is
 * inside. The zone does not watch the volume itself: it listens to the ColliderSet on the same
 * object, filters by tag and keeps its own list of occupants. Most tests call the set's Add and
 * Remove directly and run no frames; the one with a bomb lets the physics step fill the set.
 * Entered and Left are recorded as text together with the zone's state at that moment.
 */
#include "puzzle/signals/SignalTriggerZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Subscription.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/colliders/ColliderSet.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SignalTriggerZoneTest : public EngineFixture {
protected:
    SignalTriggerZoneTest() {
        tag = ScriptableObject::CreateInstance<Tag>();
        auto object = MakeObject("Zone");
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
        // Added before the zone, because a zone that is enabled without a ColliderSet on its
        // object logs an exception.
        set = object->AddComponent<ColliderSet>();
        zone = object->AddComponent<SignalTriggerZone>();
        zone->tags = {tag};
        subscriptions += zone->Entered.Subscribe(
            [this](Collider& collider) { events.push_back("+" + collider.name() + (zone->State() ? " on" : " off")); });
        // Left passes a reference that may be empty, since an occupant can be destroyed while
        // inside; it is then recorded as "destroyed" because no name can be read.
        subscriptions += zone->Left.Subscribe([this](const Ref<Collider>& collider) {
            events.push_back(std::string("-") + (collider ? collider->name() : "destroyed") +
                             (zone->State() ? " on" : " off"));
        });
    }

    Ref<Collider> MakeCollider(const std::string& name, bool tagged) {
        auto object = MakeObject(name);
        if (tagged) {
            object->AddComponent<TagSet>()->Add(tag);
        }
        return object->AddComponent<SphereCollider>();
    }

    Ref<Tag> tag;
    Ref<ColliderSet> set;
    Ref<SignalTriggerZone> zone;
    std::vector<std::string> events;
    // Ends before the engine tears the scene down (and the set's clearing would reach the recorders).
    SubscriptionList subscriptions;
};

using Events = std::vector<std::string>;

TEST_F(SignalTriggerZoneTest, OnWhileATaggedColliderIsInsideAndHandlersSeeTheNewState) {
    auto player = MakeCollider("Player", true);
    auto crate = MakeCollider("Crate", false);

    set->Add(*crate);
    EXPECT_FALSE(zone->State());
    set->Add(*player);
    EXPECT_TRUE(zone->State());
    // The untagged crate never counted as an occupant, so its leaving changes nothing.
    set->Remove(*crate);
    EXPECT_TRUE(zone->State());
    set->Remove(*player);
    EXPECT_FALSE(zone->State());

    EXPECT_EQ(events, (Events{"+Player on", "-Player off"}));
}

TEST_F(SignalTriggerZoneTest, TheSameColliderAddedTwiceAndRemovedOnceKeepsTheZoneOn) {
    auto player = MakeCollider("Player", true);
    set->Add(*player);
    set->Add(*player);
    set->Remove(*player);
    EXPECT_TRUE(zone->State());
    // One Remove does not undo two Adds, yet the collider is listed as an occupant only once.
    EXPECT_EQ(zone->occupants().size(), 1u);
}

TEST_F(SignalTriggerZoneTest, AnEmptyTagListAcceptsNothing) {
    // No tags means that nothing matches, not that everything does.
    zone->tags.clear();
    set->Add(*MakeCollider("Player", true));
    EXPECT_FALSE(zone->State());
    EXPECT_TRUE(events.empty());
}

TEST_F(SignalTriggerZoneTest, ADisabledZoneStaysOnAndKeepsWhatLeftMeanwhile) {
    auto player = MakeCollider("Player", true);
    set->Add(*player);
    zone->SetEnabled(false);
    set->Remove(*player);
    EXPECT_TRUE(zone->State());
    EXPECT_EQ(zone->occupants().size(), 1u);

    zone->SetEnabled(true);
    set->Add(*MakeCollider("Other", true));
    // Enabling does not compare the occupants with the set again: the player that left meanwhile
    // is still listed next to the new collider.
    EXPECT_EQ(zone->occupants().size(), 2u);
}

// An explosive that blows up on a pressure plate destroys itself inside the volume: the zone must not stay
// on for ever.
TEST_F(SignalTriggerZoneTest, AnOccupantDestroyedInsideSwitchesTheZoneOffAtTheNextFixedStep) {
    auto bomb = MakeCollider("Bomb", true);
    // A kinematic body is not moved by gravity, so the bomb stays inside the volume.
    bomb->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Tick(3);  // a fixed step with its trigger pass
    // Stops the test if the bomb never entered; otherwise the off state below would prove nothing.
    ASSERT_TRUE(zone->State());

    Destroy(bomb->gameObject());
    Tick(3);

    EXPECT_FALSE(zone->State());
    EXPECT_TRUE(zone->occupants().empty());
    EXPECT_EQ(events, (Events{"+Bomb on", "-destroyed off"}));
}

TEST_F(SignalTriggerZoneTest, EnablingWithoutAColliderSetIsAContentError) {
    auto lone = MakeObject("Lone");
    lone->SetActive(false);
    auto bare = lone->AddComponent<SignalTriggerZone>();
    // Cleared just before activation, so the one exception counted comes from enabling the zone.
    log().Clear();
    lone->SetActive(true);
    EXPECT_EQ(log().Count(LogType::Exception), 1);
}

TEST_F(SignalTriggerZoneTest, ACopyFollowsItsOwnSetAndStartsEmpty) {
    auto player = MakeCollider("Player", true);
    set->Add(*player);

    auto copyObject = Instantiate(zone->gameObject());
    auto copy = copyObject->GetComponent<SignalTriggerZone>();
    EXPECT_TRUE(copy->occupants().empty());
    // The copied zone refers to the set on its own object. A reference still pointing at the
    // original's set would make both zones react to the same colliders.
    EXPECT_EQ(copy->colliderSet(), copyObject->GetComponent<ColliderSet>());
    EXPECT_EQ(copy->tags.size(), 1u);
    set->Remove(*player);
    EXPECT_FALSE(zone->State());
    EXPECT_TRUE(copy->occupants().empty());
}

}  // namespace
}  // namespace corvane::testing
