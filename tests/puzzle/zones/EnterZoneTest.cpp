/*
 * Drives an entry zone by hand: tests add colliders to its set and remove them, then check which
 * marks the selection drops, which sounds are posted and which events are raised. The static event
 * and the zone's own event append to one string list, so their relative order can be compared. A
 * collider carrying the zone's tag clears every mark, while a crate loses just its own. The level
 * start runs in the constructor, so a test begins with the zone already active.
 */
#include "puzzle/zones/EnterZone.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "tests/puzzle/zones/ZoneFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Names = std::vector<std::string>;

class EnterZoneTest : public ZoneFixture<EnterZone> {
protected:
    EnterZoneTest() {
        zone->TriggerSound = SoundEvent("Zone_Trigger");
        StartLevel();
        // Drops whatever the level start posted, so later checks see what the test itself caused.
        SoundTestView::ClearPosts();
        // The entry carries the number of marks at that moment, which shows whether the event came
        // before or after the marks were dropped.
        events += EnterZone::ZoneTriggered.Subscribe(
            [this] { order.push_back("zone triggered (" + std::to_string(selection->Count()) + " marked)"); });
        events += zone->Triggered.Subscribe([this] { order.push_back("triggered"); });
    }

    std::vector<std::string> order;
    // Declared after order, so it is destroyed first, while the vector its callbacks append to
    // still exists.
    SubscriptionList events;
};

TEST_F(EnterZoneTest, ThePlayerWalkingInDropsEveryMarkAfterTheSoundAndBothEvents) {
    auto a = MakeCrate("A", {10, 0, 0});
    auto b = MakeCrate("B", {-10, 0, 0});
    Mark(a);
    Mark(b);
    SoundTestView::ClearPosts();

    set->Add(*player);

    EXPECT_EQ(PostedEvents(), Names{"Zone_Trigger"});
    // The count of 2 shows that the static event is raised while both marks still stand; they are
    // gone by the time Add returns.
    EXPECT_EQ(order, (Names{"zone triggered (2 marked)", "triggered"}));
    EXPECT_EQ(selection->Count(), 0);
    EXPECT_TRUE(zone->TaggedInside());
}

TEST_F(EnterZoneTest, ThePlayerWalkingInWithNothingMarkedIsSilent) {
    set->Add(*player);
    EXPECT_TRUE(PostedEvents().empty());
    EXPECT_TRUE(order.empty());
}

TEST_F(EnterZoneTest, AMarkedCratePassingInLosesItsMarkOnceWithoutTheInstanceEvent) {
    auto crate = MakeCrate("Crate", {0, 0, 0});
    Mark(crate);
    SoundTestView::ClearPosts();

    set->Add(ColliderOf(crate));
    EXPECT_EQ(selection->Count(), 0);
    EXPECT_EQ(PostedEvents(), Names{"Zone_Trigger"});
    // Here the count is 0, unlike the player's case: the crate's mark is gone before the static
    // event is raised.
    EXPECT_EQ(order, Names{"zone triggered (0 marked)"});

    set->Remove(ColliderOf(crate));
    EXPECT_EQ(order.size(), 1u) << "no longer marked: nothing more";
    EXPECT_TRUE(zone->Inside().empty());
}

TEST_F(EnterZoneTest, AMarkedBodyInsideLosesItsMarkOnAnyLockEvent) {
    auto crate = MakeCrate("Crate", {0, 0, 1}, true);
    auto body = crate->GetComponent<LockableBody>();
    set->Add(ColliderOf(crate));
    for (auto* event : {&body->Locked, &body->Unlocked, &body->Triggered()}) {
        // Marked afresh on each pass, since the previous event took the mark away. The hit at z =
        // 5 is on the same side as the crate at z = 1, so the active zone's own rule lets it
        // through.
        ASSERT_TRUE(selection->TryAdd(ExchangeableRef(crate), HitAt({0, 0, 5})));
        event->Raise(*body);
        EXPECT_EQ(selection->Count(), 0);
    }
    // One entry for each of the three raises; an instance event alongside each would make it 6.
    EXPECT_EQ(order.size(), 3u);
}

// The collider set announces a collider again after the zone is switched off and on with the body inside.
TEST_F(EnterZoneTest, ABodyAnnouncedTwiceIsWatchedOnceAndForgottenWhenItLeaves) {
    auto crate = MakeCrate("Crate", {0, 0, 1}, true);
    auto body = crate->GetComponent<LockableBody>();
    set->Add(ColliderOf(crate));
    set->Add(ColliderOf(crate));
    // Nothing else subscribes to this body, so the count is the zone's own handlers: 1 after two
    // announcements, then 0 after a single removal.
    EXPECT_EQ(body->Locked.Count(), 1u);

    set->Remove(ColliderOf(crate));
    EXPECT_FALSE(zone->IsWatching(body));
    EXPECT_EQ(body->Locked.Count(), 0u);

    crate->position = {20, 0, 0};
    Mark(crate);
    order.clear();
    body->Locked.Raise(*body);
    EXPECT_EQ(selection->Count(), 1) << "locked elsewhere: keeps its mark";
    EXPECT_TRUE(order.empty());
}

TEST_F(EnterZoneTest, ADestroyedZoneLeavesTheBodiesItWatchedAndTheRulesItJoined) {
    auto crate = MakeCrate("Crate", {0, 0, 1}, true);
    auto body = crate->GetComponent<LockableBody>();
    set->Add(ColliderOf(crate));
    // Taken after the level start, so both counts include the zone's own rule; destroying the zone
    // must remove exactly one from each list.
    const std::size_t rules = ruleSet->rules->Count();
    const std::size_t addRules = selection->addRules.Count();

    DestroyImmediate(zone->gameObject());

    EXPECT_EQ(body->Locked.Count(), 0u);
    EXPECT_EQ(body->Unlocked.Count(), 0u);
    EXPECT_EQ(ruleSet->rules->Count(), rules - 1);
    EXPECT_EQ(selection->addRules.Count(), addRules - 1);
    EXPECT_EQ(PostedEvents().back(), "Zone_Off");
    // A handler left behind would now run on a destroyed zone.
    body->Locked.Raise(*body);
}

TEST_F(EnterZoneTest, AZoneNeverStartedOnlyPostsItsSoundWhenDestroyed) {
    // This zone gets no box, no collider set and no level start, so its teardown has to cope with
    // having joined nothing.
    auto object = MakeObject("Unstarted");
    auto lone = object->AddComponent<EnterZone>();
    lone->DeactivateSound = SoundEvent("Zone_Off");
    log().Clear();
    DestroyImmediate(object);
    EXPECT_EQ(PostedEvents(), Names{"Zone_Off"});
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(EnterZoneTest, RulesWhileActiveAndAllowAllWhileInactive) {
    auto inside = MakeCrate("Inside", {1, 0, 1});
    auto outside = MakeCrate("Outside", {10, 0, 1});
    set->Add(ColliderOf(inside));
    const ExchangeableRef in(inside);
    const ExchangeableRef out(outside);
    const ExchangeableRef self(MakeCrate("Self", {0, 0, 5}));
    const std::vector<ExchangeableRef> none;

    // Asks the zone's rule directly instead of going through the selection, so nothing gets marked
    // and the same operations can be repeated in each state.
    auto add = [&](const ExchangeableRef& object, Vector3 from) {
        return zone->Accept(TrackedAddContext{object, TrackedSelection(none, object), HitAt(from)});
    };
    auto exchange = [&](const ExchangeableRef& object) {
        return zone->Accept(ExchangeRequest(self, object, HitAt({0, 0, 0})));
    };

    struct Operation {
        std::string name;
        std::function<bool()> accepted;
    };
    // Both crates stand on the +z side.
    const std::vector<Operation> operations = {
        {"mark the inside crate from its side",
         [&] {
             return add(in, {0, 0, 3});
         }},
        {"mark the inside crate from the far side",
         [&] {
             return add(in, {0, 0, -3});
         }},
        {"mark the outside crate from its side",
         [&] {
             return add(out, {0, 0, 3});
         }},
        {"mark the outside crate from the far side",
         [&] {
             return add(out, {0, 0, -3});
         }},
        {"exchange with the inside crate", [&] { return exchange(in); }},
        {"exchange with the outside crate", [&] { return exchange(out); }},
    };
    // Each enter step builds on what the earlier states left, so their order matters. While
    // active, the inside crate at z = 1 can be marked from z = 3 but not from z = -3, and cannot
    // be exchanged with; the crate at x = 10 passes all three of its operations. The player inside
    // turns all six to false, and deactivation turns all six to true.
    struct State {
        std::string name;
        std::function<void()> enter;
        std::vector<bool> accepted;  // one per operation
    };
    // Entered in turn.
    const std::vector<State> states = {
        {"active", [] {}, {true, false, true, true, false, true}},
        {"active with the player inside", [&] { set->Add(*player); }, {false, false, false, false, false, false}},
        {"inactive", [&] { zone->Deactivate(); }, {true, true, true, true, true, true}},
    };
    for (const State& state : states) {
        state.enter();
        for (std::size_t i = 0; i < operations.size(); ++i) {
            SCOPED_TRACE(state.name + ": " + operations[i].name);
            EXPECT_EQ(operations[i].accepted(), state.accepted[i]);
        }
    }

    // Neither the player nor the crate was removed from the set: deactivation by itself empties
    // the zone's record of who is inside.
    EXPECT_FALSE(zone->TaggedInside());
    EXPECT_TRUE(zone->Inside().empty());
    EXPECT_FALSE(box->enabled());
    zone->Activate();
    EXPECT_TRUE(box->enabled());
}

// A player or crate destroyed inside leaves at the next prune; the zone must not think them inside for ever.
TEST_F(EnterZoneTest, CollidersDestroyedInsideLeaveTheZoneAtTheNextPrune) {
    auto crate = MakeCrate("Crate", {0, 0, 1}, true);
    auto body = crate->GetComponent<LockableBody>();
    auto visitor = MakeObject("Tagged visitor");
    // The tag is what the zone looks for, so this second tagged object can be destroyed while the
    // player and its selection live on.
    visitor->AddComponent<TagSet>()->Add(tag);
    set->Add(*visitor->AddComponent<SphereCollider>());
    set->Add(ColliderOf(crate));
    ASSERT_TRUE(zone->TaggedInside());

    DestroyImmediate(crate->gameObject());
    DestroyImmediate(visitor);
    set->Prune();

    EXPECT_TRUE(zone->Inside().empty());
    EXPECT_FALSE(zone->TaggedInside());
    EXPECT_TRUE(order.empty());
}

// Marked from its own side while inside: the selection forgets it by itself, with no sound and no event.
TEST_F(EnterZoneTest, AMarkedCrateDestroyedInsideIsDroppedByTheSelectionSilently) {
    auto crate = MakeCrate("Crate", {0, 0, 1}, true);
    set->Add(ColliderOf(crate));
    // Marked directly because Mark would switch the zone off and on with the crate inside.
    ASSERT_TRUE(selection->TryAdd(ExchangeableRef(crate), HitAt({0, 0, 5})));
    SoundTestView::ClearPosts();

    DestroyImmediate(crate->gameObject());
    set->Prune();
    Tick();

    EXPECT_EQ(selection->Count(), 0);
    EXPECT_TRUE(zone->Inside().empty());
    EXPECT_TRUE(PostedEvents().empty());
    EXPECT_TRUE(order.empty());
}

// With the player (and its selection) destroyed, crates still come and go and their bodies still lock; every
// member of a clearing set is reported.
TEST_F(EnterZoneTest, CratesComeAndGoAfterThePlayerIsGone) {
    auto first = MakeCrate("First", {0, 0, 1}, true);
    auto second = MakeCrate("Second", {1, 0, 1});
    set->Add(ColliderOf(first));
    set->Add(ColliderOf(second));
    auto body = first->GetComponent<LockableBody>();
    auto visitor = MakeObject("Tagged visitor");
    visitor->AddComponent<TagSet>()->Add(tag);
    auto late = MakeCrate("Late", {-1, 0, 1});

    DestroyImmediate(player->gameObject());
    EXPECT_NO_THROW(body->Locked.Raise(*body));
    EXPECT_NO_THROW(set->Add(ColliderOf(late)));
    EXPECT_NO_THROW(set->Add(*visitor->AddComponent<SphereCollider>()));
    // Four colliders are members by now, three crates and the tagged visitor; one skipped during
    // the clearing would still be counted as inside.
    EXPECT_NO_THROW(set->Clear());

    EXPECT_TRUE(zone->Inside().empty()) << "every member reported";
    EXPECT_FALSE(zone->TaggedInside());
    EXPECT_FALSE(zone->IsWatching(body));
    EXPECT_TRUE(order.empty());
}

}  // namespace
}  // namespace corvane::testing
