/*
 * Checks that a Subscription ties a handler to whoever holds it: the handler ends when the
 * subscription is reset, assigned over or destroyed, and keeps running when its event is moved.
 * Moving a subscription hands the handler on, while copying gives an empty one, so a copied
 * component has to subscribe for itself. Most tests use local events and count calls; the last
 * runs components under the engine fixture with one static event shared between them.
 */
#include "platform/core/Subscription.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

struct Counter {
    int calls = 0;
    void OnValue(int /*value*/) { ++calls; }
};

TEST(SubscriptionTest, EndsItsOwnHandlerOnlyAndSurvivesItsEvent) {
    Counter counter;
    Event<int> event;
    int keyed = 0;
    // Added by key rather than subscribed, so none of the resets or removals below may touch it:
    // it runs in all four raises.
    event.Add(&keyed, [&](int) { ++keyed; });
    {
        Subscription first = event.Subscribe(&counter, &Counter::OnValue);
        Subscription second = event.Subscribe(&counter, &Counter::OnValue);  // same handler twice: two places
        event.Raise(1);
        EXPECT_EQ(counter.calls, 2);
        // Takes away one of two identical handlers, so the next raise adds one call, 2 to 3.
        // Ending by owner and method instead of by place would have removed both.
        first.Reset();
        first.Reset();  // a second reset does nothing
        event.Raise(2);
        EXPECT_EQ(counter.calls, 3);
        event.Remove(&counter, &Counter::OnValue);  // the engine-style remove cannot take a subscribed one
        event.Remove(static_cast<const void*>(nullptr));
        event.Raise(3);
        EXPECT_EQ(counter.calls, 4);
    }
    event.Raise(4);
    EXPECT_EQ(counter.calls, 4) << "the subscription's destruction ends it";
    EXPECT_EQ(keyed, 4) << "other handlers stay";

    // The optional lets the event be destroyed at a chosen moment while its subscription is still
    // in scope.
    std::optional<Event<int>> dying(std::in_place);
    Subscription outlives = dying->Subscribe([](int) {});
    dying.reset();
    // The subscription is not emptied by the event's death; it counts as held until it is reset.
    EXPECT_TRUE(outlives.IsHeld());
    outlives.Reset();  // the event died first: nothing to touch
    EXPECT_FALSE(outlives.IsHeld());
}

TEST(SubscriptionTest, FollowsAMovedEventAndMovesItself) {
    Counter counter;
    Event<int> original;
    Subscription subscription = original.Subscribe(&counter, &Counter::OnValue);
    Event<int> moved(std::move(original));
    moved.Raise(1);
    EXPECT_EQ(counter.calls, 1);

    Subscription taken = std::move(subscription);
    EXPECT_FALSE(subscription.IsHeld());  // NOLINT(bugprone-use-after-move): a moved subscription is empty
    taken.Reset();
    moved.Raise(2);
    EXPECT_EQ(counter.calls, 1);

    Event<int> target;
    Subscription onTarget = target.Subscribe(&counter, &Counter::OnValue);
    Subscription onMoved = moved.Subscribe(&counter, &Counter::OnValue);
    // Only onMoved's handler is left on target now, so the raise below adds one call, 1 to 2, even
    // after onTarget is reset.
    target = std::move(moved);  // target's own handlers are gone with it; onTarget must not remove onMoved's
    onTarget.Reset();
    target.Raise(3);
    EXPECT_EQ(counter.calls, 2);
}

TEST(SubscriptionTest, AssigningToAHeldSubscriptionEndsItsHandler) {
    Event<> event;
    std::vector<std::string> ran;
    Subscription held = event.Subscribe([&] { ran.emplace_back("a"); });
    // The new handler is subscribed before the assignment ends the old one, so both exist for a
    // moment; the count of 1 below shows that just b remains.
    held = event.Subscribe([&] { ran.emplace_back("b"); });
    event.Raise();
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    EXPECT_EQ(event.Count(), 1u);

    const Subscription other = event.Subscribe([&] { ran.emplace_back("c"); });
    held = other;  // a copy is empty: b ends, c stays with its own holder
    ran.clear();
    event.Raise();
    EXPECT_EQ(ran, (std::vector<std::string>{"c"}));
    EXPECT_FALSE(held.IsHeld());
    EXPECT_TRUE(other.IsHeld());
}

TEST(SubscriptionTest, ResetDuringARaiseWaitsForTheNextOne) {
    Event<> event;
    int second = 0;
    // Declared ahead of the first handler because that handler captures it, and filled in
    // afterwards so that its own handler runs second.
    Subscription secondSubscription;
    Subscription first = event.Subscribe([&] { secondSubscription.Reset(); });
    secondSubscription = event.Subscribe([&] { ++second; });
    // The first handler resets the second before its turn, yet the second still runs this time and
    // is gone from the next raise on.
    event.Raise();
    EXPECT_EQ(second, 1) << "a raise works on a snapshot";
    event.Raise();
    EXPECT_EQ(second, 1);
}

TEST(SubscriptionTest, CopiesStartEmptyAndListsEndTogether) {
    Event<> event;
    int calls = 0;
    SubscriptionList list;
    list += event.Subscribe([&] { ++calls; });
    list += event.Subscribe([&] { ++calls; });
    Subscription single = event.Subscribe([&] { ++calls; });

    const SubscriptionList copiedList(list);
    const Subscription copied(single);
    EXPECT_EQ(copiedList.Count(), 0u);
    EXPECT_FALSE(copied.IsHeld());
    event.Raise();
    EXPECT_EQ(calls, 3) << "copying subscribes nothing and ends nothing";

    // Ends the two handlers in the list together; the single one remains, so the last raise takes
    // the count from 3 to 4.
    list.Clear();
    event.Raise();
    EXPECT_EQ(calls, 4);
}

class SubscribedBehaviour : public Behaviour {
public:
    // The event is created on first use and outlives each test, so the handler counts below hold
    // only when no other component of this class is still subscribed.
    static StaticEvent<int>& Fired() {
        static StaticEvent<int> fired;
        return fired;
    }
    int calls = 0;
    // Awake runs for an instantiated copy as well, and there subscription_ starts empty, so the
    // copy registers itself without disturbing the original's handler.
    void Awake() override { subscription_ = Fired().Subscribe(this, &SubscribedBehaviour::OnFired); }

private:
    void OnFired(int /*value*/) { ++calls; }
    Subscription subscription_;
};

class SubscriptionEngineTest : public EngineFixture {};

TEST_F(SubscriptionEngineTest, ADestroyedComponentLeavesNoHandlerAndCopiesSubscribeOnTheirOwn) {
    auto original = MakeComponent<SubscribedBehaviour>("original");
    auto copy = Instantiate(original->gameObject())->GetComponent<SubscribedBehaviour>();
    EXPECT_EQ(SubscribedBehaviour::Fired().Count(), 2u);
    SubscribedBehaviour::Fired().Raise(1);
    EXPECT_EQ(original->calls, 1);
    EXPECT_EQ(copy->calls, 1);

    Destroy(original->gameObject());
    // Destroy takes effect within the frame, so the count may be checked only after this step.
    Tick();
    EXPECT_EQ(SubscribedBehaviour::Fired().Count(), 1u) << "the handler went with its component";
    SubscribedBehaviour::Fired().Raise(2);
    EXPECT_EQ(copy->calls, 2);
}

}  // namespace
}  // namespace corvane::testing
