/*
 * Checks how a set of colliders keeps its members and announces who comes and goes, first through
 * direct calls to Add, Remove, Prune and Clear and then through a trigger volume driven by
 * physics. The fixture turns the Added and Removed events into short strings, such as "+Crate" and
 * "-Crate (empty)", and the tests compare those with the members still held. Disabled, inactive
 * and destroyed members stay in the set until a prune, a clear or a removal takes them out, and
 * several tests watch that gap.
 */
#include "player/colliders/ColliderSet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Frame length with which the physics tests expect one tick to bring the trigger events and the
// prune of a fixed step.
constexpr float kStep = 0.02f;

class ColliderSetTest : public EngineFixture {
protected:
    ColliderSetTest() {
        auto volume = MakeObject("Volume");
        volume->AddComponent<BoxCollider>()->SetIsTrigger(true);
        set = volume->AddComponent<ColliderSet>();
        set->Added.Add(this, [this](Collider& collider) { events.push_back("+" + collider.name()); });
        // A destroyed collider arrives as an empty reference, so its name comes from the list of
        // noted addresses. The suffix tells that the set was already empty when the event was
        // raised, so a member is out before its removal is announced.
        set->Removed.Add(this, [this](const Ref<Collider>& collider) {
            const std::string name = collider ? collider->name() : NameOf(collider);
            events.push_back("-" + name + (set->colliders().empty() ? " (empty)" : ""));
        });
    }

    // The engine's teardown clears the set after this fixture's fields are gone.
    ~ColliderSetTest() override {
        if (set) {
            set->Added.Clear();
            set->Removed.Clear();
        }
    }

    Ref<Collider> MakeCollider(const std::string& name) {
        auto collider = MakeObject(name)->AddComponent<SphereCollider>();
        names.emplace_back(collider.Slot().get(), name);
        return collider;
    }
    // A destroyed collider's name can no longer be read; its identity still tells which one it was.
    std::string NameOf(const Ref<Collider>& collider) const {
        for (const auto& [slot, name] : names) {
            if (slot == collider.Slot().get()) {
                return name + " (destroyed)";
            }
        }
        return "<unknown>";
    }
    std::vector<std::string> Members() const {
        std::vector<std::string> names;
        for (const auto& member : set->colliders()) {
            names.push_back(member ? member->name() : "<destroyed>");
        }
        return names;
    }

    Ref<ColliderSet> set;
    std::vector<std::string> events;
    std::vector<std::pair<const void*, std::string>> names;
};

using Names = std::vector<std::string>;

TEST_F(ColliderSetTest, EveryAddAndRemoveIsAnnouncedButEachColliderIsHeldOnce) {
    auto crate = MakeCollider("Crate");

    // The second Add raises an event but stores nothing new, and the second Remove below is
    // announced although the collider has already left.
    set->Add(*crate);
    set->Add(*crate);
    EXPECT_EQ(Members(), Names{"Crate"});

    set->Remove(*crate);
    EXPECT_TRUE(Members().empty());
    set->Remove(*crate);

    EXPECT_EQ(events, (Names{"+Crate", "+Crate", "-Crate (empty)", "-Crate (empty)"}));
}

TEST_F(ColliderSetTest, PruneRemovesDisabledAndInactiveMembersOnlyWhenItRuns) {
    auto disabled = MakeCollider("Disabled");
    auto inactive = MakeCollider("Inactive");
    auto present = MakeCollider("Present");
    for (const auto& collider : {disabled, inactive, present}) {
        set->Add(*collider);
    }
    events.clear();

    // Neither change reaches the set by itself; the members stay until Prune looks at them.
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    EXPECT_TRUE(events.empty());

    set->Prune();
    EXPECT_EQ(events, (Names{"-Disabled", "-Inactive"}));
    EXPECT_EQ(Members(), Names{"Present"});
}

TEST_F(ColliderSetTest, ADestroyedMemberIsReportedOnceByTheNextPruneAndDropped) {
    auto gone = MakeCollider("Gone");
    auto first = MakeCollider("First");
    auto last = MakeCollider("Last");
    for (const auto& collider : {first, gone, last}) {
        set->Add(*collider);
    }
    events.clear();

    DestroyImmediate(gone->gameObject());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Members(), (Names{"First", "<destroyed>", "Last"}));

    set->Prune();
    EXPECT_EQ(events, Names{"-Gone (destroyed)"});
    EXPECT_EQ(Members(), (Names{"First", "Last"}));

    set->Prune();
    EXPECT_EQ(events, Names{"-Gone (destroyed)"});
}

TEST_F(ColliderSetTest, ClearDropsADestroyedMemberWithoutAnEvent) {
    auto gone = MakeCollider("Gone");
    auto kept = MakeCollider("Kept");
    set->Add(*gone);
    set->Add(*kept);
    events.clear();

    DestroyImmediate(gone->gameObject());
    // Clear announces the living member only, where Prune would have reported the destroyed one
    // too.
    set->Clear();
    EXPECT_EQ(events, Names{"-Kept (empty)"});
    EXPECT_TRUE(Members().empty());

    events.clear();
    set->Clear();
    set->Prune();
    EXPECT_TRUE(events.empty());
}

// The blast case: something inside the volume destroys itself at the end of a frame; the set announces its
// departure at the next fixed step.
TEST_F(ColliderSetTest, AnOccupantDestroyedInsideTheVolumeLeavesAtTheNextFixedStep) {
    auto probe = MakeObject("Probe");
    // MakeCollider is not used here, so the name is noted by hand for the time after the
    // destruction.
    names.emplace_back(probe->AddComponent<SphereCollider>().Slot().get(), "Probe");
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Tick(1, kStep);
    ASSERT_EQ(events, Names{"+Probe"});

    Destroy(probe);
    // Destroy takes effect at the end of the first frame; the fixed step of the second one reports
    // it.
    Tick(2, kStep);

    EXPECT_EQ(events, (Names{"+Probe", "-Probe (destroyed) (empty)"}));
}

TEST_F(ColliderSetTest, AHandlerMayChangeTheSetDuringAPass) {
    auto a = MakeCollider("A");
    auto b = MakeCollider("B");
    set->Add(*a);
    set->Add(*b);
    // Registered under a key of its own, as the fixture's handler uses the fixture's address. The
    // captured reference to B turns empty once B is destroyed, which keeps a later call from
    // destroying it twice.
    set->Removed.Add(static_cast<const void*>(&events), [this, b](const Ref<Collider>& collider) {
        if (collider && collider->name() == "A" && b) {
            DestroyImmediate(b->gameObject());
        }
    });
    events.clear();

    // Both are due in the same pass, and the handler destroys B while B is still waiting for its
    // turn.
    a->SetEnabled(false);
    b->SetEnabled(false);
    set->Prune();

    // B, destroyed by the handler of A's removal, is still reported once by the same pass.
    EXPECT_EQ(events, (Names{"-A", "-B (destroyed) (empty)"}));
    EXPECT_TRUE(Members().empty());
}

// The set on a real trigger: physics enters and exits, pruning on the fixed step, clearing on disable.
TEST_F(ColliderSetTest, FollowsTheTriggerVolumeAndClearsWhenDisabled) {
    auto probe = MakeObject("Probe");
    probe->transform()->SetPosition({5, 0, 0});
    probe->AddComponent<SphereCollider>()->SetRadius(0.5f);
    probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Tick(1, kStep);

    probe->transform()->SetPosition({0, 0, 0});
    Tick(1, kStep);
    EXPECT_EQ(events, Names{"+Probe"});

    probe->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(events, Names{"+Probe"});
    Tick(1, kStep);
    EXPECT_EQ(events, (Names{"+Probe", "-Probe (empty)"}));

    probe->GetComponent<Collider>()->SetEnabled(true);
    Tick(1, kStep);
    EXPECT_EQ(Members(), Names{"Probe"});
    set->SetEnabled(false);
    // Disabling the set empties it at once, with no frame in between.
    EXPECT_EQ(events, (Names{"+Probe", "-Probe (empty)", "+Probe", "-Probe (empty)"}));
}

TEST_F(ColliderSetTest, AnInstantiatedCopyStartsEmpty) {
    auto crate = MakeCollider("Crate");
    set->Add(*crate);

    // The original holds a member at this point, and the copy must not take it over.
    auto copy = Instantiate(set->gameObject())->GetComponent<ColliderSet>();

    EXPECT_TRUE(copy->colliders().empty());
}

}  // namespace
}  // namespace corvane::testing
