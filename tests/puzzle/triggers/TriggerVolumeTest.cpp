/*
 * Checks two trigger components by calling their enter and exit handlers directly, so no physics
 * step decides what they see. The fixture makes a fresh tag for each test, and MakeCollider builds
 * objects that carry it, have an empty tag set or have no tag set. Each test gives that same tag
 * to the component before the first call, then compares what was announced or counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/SphereCollider.h"
#include "puzzle/triggers/TagTrigger.h"
#include "puzzle/triggers/TriggerVolumeCounter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Makes the protected hook observable by counting its calls.
class CountingVolume : public TriggerVolumeCounter {
public:
    int emptied = 0;

protected:
    void OnEmptied() override { ++emptied; }
};

class TriggerVolumeTest : public EngineFixture {
protected:
    TriggerVolumeTest() { tag = ScriptableObject::CreateInstance<Tag>(); }

    // withTagSet = false overrides tagged: the object then has no TagSet at all, a different case
    // from an empty one.
    Ref<Collider> MakeCollider(const std::string& name, bool tagged, bool withTagSet = true) {
        auto object = MakeObject(name);
        if (withTagSet) {
            auto set = object->AddComponent<TagSet>();
            if (tagged) {
                set->Add(tag);
            }
        }
        return object->AddComponent<SphereCollider>();
    }

    Ref<Tag> tag;
};

TEST_F(TriggerVolumeTest, ATagTriggerAnnouncesEveryTaggedEntryAndNothingElse) {
    auto trigger = MakeComponent<TagTrigger>("Trigger");
    trigger->Tag = tag;
    EventRecorder<> triggered(trigger->Triggered);
    auto first = MakeCollider("First", true);
    auto second = MakeCollider("Second", true);

    trigger->OnTriggerEnter(*first);
    trigger->OnTriggerEnter(*MakeCollider("Untagged", false));
    trigger->OnTriggerEnter(*MakeCollider("Bare", false, false));
    trigger->OnTriggerExit(*first);
    trigger->OnTriggerEnter(*second);

    // Only the entries of first and second count; the two without the tag and the exit add
    // nothing.
    EXPECT_EQ(triggered.Count(), 2u);
}

TEST_F(TriggerVolumeTest, TheCounterCallsItsHookWhenTheLastTaggedColliderLeaves) {
    auto counter = MakeComponent<CountingVolume>("Counter");
    counter->Tag = tag;
    auto first = MakeCollider("First", true);
    auto second = MakeCollider("Second", true);
    auto untagged = MakeCollider("Untagged", false);

    counter->OnTriggerEnter(*first);
    counter->OnTriggerEnter(*second);
    counter->OnTriggerEnter(*untagged);
    counter->OnTriggerExit(*first);
    counter->OnTriggerExit(*untagged);
    // Two tagged entries less one tagged exit leave 1; the untagged collider must change nothing
    // in either direction.
    EXPECT_TRUE(counter->IsOccupied());
    EXPECT_EQ(counter->emptied, 0);

    counter->OnTriggerExit(*second);
    EXPECT_FALSE(counter->IsOccupied());
    EXPECT_EQ(counter->emptied, 1);

    // An exit of something that entered before counting began: below zero, and the hook again.
    counter->OnTriggerExit(*first);
    EXPECT_EQ(counter->Count(), -1);
    EXPECT_EQ(counter->emptied, 2);
}

}  // namespace
}  // namespace corvane::testing
