/*
 * Calls a zone's collision callbacks directly, without stepping physics, and checks when the
 * shared Entered and Exited events fire. A zone counts its tagged contacts: the rise from 0 to 1
 * announces an arrival and the fall from 1 to 0 a departure, both carrying the zone's collider
 * rather than the visitor's. The fixture builds one zone and subscribes a recorder to each static
 * event, so the recorders also hear any other zone a test makes.
 */
#include "player/zones/TagTriggerZone.h"

#include <gtest/gtest.h>

#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane {
namespace {

using namespace corvane::platform;

class TagTriggerZoneTest : public testing::EngineFixture {
protected:
    TagTriggerZoneTest() {
        tag = ScriptableObject::CreateInstance<Tag>();
        auto object = MakeObject("Zone");
        collider = object->AddComponent<BoxCollider>();
        // The object is inactive while the zone is added, so the required tag is in place before
        // activation wakes the zone.
        object->SetActive(false);
        zone = object->AddComponent<TagTriggerZone>();
        zone->requiredTag = tag;
        object->SetActive(true);
    }

    // The tag goes into a TagSet beside the collider, because a collision hands the zone a
    // collider and the tag has to be found from there.
    Ref<Collider> Body(const std::string& name, bool tagged) {
        auto object = MakeObject(name);
        if (tagged) {
            object->AddComponent<TagSet>()->Add(tag);
        }
        return object->AddComponent<BoxCollider>();
    }
    void Enter(const Ref<Collider>& other) {
        Collision collision(other, Vector3(), {});
        zone->OnCollisionEnter(collision);
    }
    void Exit(const Ref<Collider>& other) {
        Collision collision(other, Vector3(), {});
        zone->OnCollisionExit(collision);
    }

    Ref<Tag> tag;
    Ref<Collider> collider;
    Ref<TagTriggerZone> zone;
    testing::EventRecorder<Ref<Collider>> entered{TagTriggerZone::Entered};
    testing::EventRecorder<Ref<Collider>> exited{TagTriggerZone::Exited};
};

TEST_F(TagTriggerZoneTest, AnnouncesTheFirstArrivalAndTheLastDepartureWithItsOwnCollider) {
    auto a = Body("A", true);
    auto b = Body("B", true);

    Enter(a);
    Enter(b);
    // The count drops from 2 to 1, so the zone is still occupied and stays silent.
    Exit(a);
    EXPECT_EQ(entered.Count(), 1u);
    EXPECT_EQ(exited.Count(), 0u);
    EXPECT_EQ(zone->contactCount, 1);

    Exit(b);
    ASSERT_EQ(exited.Count(), 1u);
    EXPECT_EQ(std::get<0>(entered.Last()), collider);
    EXPECT_EQ(std::get<0>(exited.Last()), collider);
    EXPECT_EQ(zone->contactCount, 0);

    Enter(b);
    EXPECT_EQ(entered.Count(), 2u);
}

TEST_F(TagTriggerZoneTest, UntaggedContactsAreIgnored) {
    auto tagged = Body("Tagged", true);
    auto plain = Body("Plain", false);
    auto otherTag = Body("Other", false);
    // This body has a TagSet holding a different Tag instance, so having some tag is not enough to
    // count.
    otherTag->gameObject()->AddComponent<TagSet>()->Add(ScriptableObject::CreateInstance<Tag>());

    Enter(plain);
    Enter(otherTag);
    EXPECT_EQ(entered.Count(), 0u);
    Enter(tagged);
    // If ignored bodies lowered the count on leaving, the one tagged contact would be cancelled
    // and a departure announced while it is still inside.
    Exit(plain);
    Exit(otherTag);
    EXPECT_EQ(zone->contactCount, 1);
    EXPECT_EQ(exited.Count(), 0u);
}

TEST_F(TagTriggerZoneTest, AnExitWithoutAnEnterLeavesTheZoneEmptyAndTheNextContactIsAnnounced) {
    auto a = Body("A", true);

    // The count must stop at 0. At -1, the next arrival would bring it to 0 instead of 1 and go
    // unannounced.
    Exit(a);
    EXPECT_EQ(zone->contactCount, 0);
    EXPECT_EQ(exited.Count(), 0u);

    Enter(a);
    EXPECT_EQ(entered.Count(), 1u);
    Exit(a);
    EXPECT_EQ(exited.Count(), 1u);
}

TEST_F(TagTriggerZoneTest, KeepsAnAuthoredColliderAndEventsAreSharedByAllZones) {
    auto object = MakeObject("Second Zone");
    object->AddComponent<BoxCollider>();
    auto authored = MakeObject("Elsewhere")->AddComponent<BoxCollider>();
    object->SetActive(false);
    auto second = object->AddComponent<TagTriggerZone>();
    second->requiredTag = tag;
    // The second zone has a collider of its own as well, so the event shows that an assigned
    // collider is not replaced on activation.
    second->zoneCollider = authored;
    object->SetActive(true);

    Collision collision(Body("A", true), Vector3(), {});
    second->OnCollisionEnter(collision);
    ASSERT_EQ(entered.Count(), 1u);
    EXPECT_EQ(std::get<0>(entered.Last()), Ref<Collider>(authored));
    // The event is shared but the count belongs to the zone: the first one saw no contact.
    EXPECT_EQ(zone->contactCount, 0);
}

}  // namespace
}  // namespace corvane
