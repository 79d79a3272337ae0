/*
 * Covers multicast events and delegates: the order in which handlers run, changes made during a
 * raise, and handlers that throw or whose object is destroyed. Handlers are added as an object's
 * member function, as a lambda under a key address, or as a subscription with or without an owner,
 * and they record their calls in a journal or counter. The central contrast is in failures: a void
 * handler's exception is logged and the rest still run, while a delegate that returns a result
 * passes it to the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Two methods of the same signature show that a handler is identified by object and method
// together. The journal must be set before either is called.
struct Listener {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    void OnOther(int value) { journal->push_back(name + "-other:" + std::to_string(value)); }
};

TEST(EventTest, MulticastRulesOfTheEngineLanguage) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    Event<int> event;
    event.Raise(0);  // no handlers: nothing happens

    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);  // twice: runs twice
    event.Add(&a, &Listener::OnOther);
    event.Raise(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "a:1", "a-other:1"}));

    journal.clear();
    event.Remove(&a, &Listener::OnValue);  // takes off the last equal one
    event.Raise(2);
    // Of a, b, a, a-other the third entry is gone. Removing the first instead would have given b,
    // a, a-other.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "b:2", "a-other:2"}));
}

TEST(EventTest, ARaiseWorksOnASnapshot) {
    std::vector<std::string> journal;
    Event<int> event;
    Listener late{&journal, "late"};
    int firstCalls = 0;
    // Only its address matters, as the identity under which the handler is added and removed.
    int key = 0;
    // Removes itself and adds another handler while the raise is running. Neither change may
    // disturb that raise: `second` is not skipped and `late` is not called yet.
    event.Add(&key, [&](int) {
        ++firstCalls;
        event.Remove(&key);
        event.Add(&late, &Listener::OnValue);
    });
    Listener second{&journal, "second"};
    event.Add(&second, &Listener::OnValue);

    event.Raise(1);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second:1"})) << "removed and added handlers wait for the next raise";
    journal.clear();
    event.Raise(2);
    EXPECT_EQ(firstCalls, 1);
    // The new handler was added last, so it runs after `second`.
    EXPECT_EQ(journal, (std::vector<std::string>{"second:2", "late:2"}));
}

// A component, so that the log entry for its exception can carry an instance id.
class ThrowingHandler : public Behaviour {
public:
    void OnRaised() { throw InvalidOperationError("from a bound handler"); }
};

class EventEngineTest : public EngineFixture {};

TEST_F(EventEngineTest, AThrowingHandlerIsLoggedWithItsObjectAndTheOthersStillRun) {
    auto bound = MakeComponent<ThrowingHandler>("bound");
    auto owner = MakeObject("owner");
    Event<> event;
    std::vector<std::string> ran;
    int key = 0;
    event.Add(bound.Get(), &ThrowingHandler::OnRaised);
    event.Add(&key, [&] { ran.push_back("keyed"); });
    Subscription owned = event.Subscribe(owner.Get(), [&] {
        ran.push_back("owned");
        throw std::runtime_error("from an owned handler");
    });
    Subscription free = event.Subscribe([&] {
        ran.push_back("free");
        throw 7;  // not even an exception type
    });
    event.Add(&key, [&] { ran.push_back("last"); });

    EXPECT_NO_THROW(event.Raise());
    // The bound handler comes first and throws before recording anything, yet the four after it
    // run in the order they were added, across all ways of adding.
    EXPECT_EQ(ran, (std::vector<std::string>{"keyed", "owned", "free", "last"}));
    const auto& entries = log().Entries();
    ASSERT_EQ(log().Count(LogType::Exception), 3);
    // Logged under the engine's exception name, while the standard library exception below appears
    // as plain "Exception".
    EXPECT_EQ(entries[0].message, "InvalidOperationException: from a bound handler");
    EXPECT_EQ(entries[0].contextInstanceId, bound->GetInstanceID());
    EXPECT_EQ(entries[1].message, "Exception: from an owned handler");
    EXPECT_EQ(entries[1].contextInstanceId, owner->GetInstanceID());
    // A subscription without an owner has no object to report, so its context is 0.
    EXPECT_EQ(entries[2].contextInstanceId, 0);

    // A void delegate invoked as a field runs the same way.
    Delegate<void()> field;
    field.Add(bound.Get(), &ThrowingHandler::OnRaised);
    field.Add(&key, [&] { ran.push_back("field"); });
    EXPECT_NO_THROW(field.Invoke());
    EXPECT_EQ(ran.back(), "field");
    // The three from the raise and one from the field.
    EXPECT_EQ(log().Count(LogType::Exception), 4);
}

TEST_F(EventEngineTest, AHandlerThatDestroysItsOwnObjectAndThrowsIsLoggedWithoutContext) {
    auto owner = MakeObject("owner");
    Event<> event;
    Subscription owned = event.Subscribe(owner.Get(), [&] {
        // The owner is gone by the time the exception is logged, so the entry must not take an id
        // from it and carries 0 instead.
        DestroyImmediate(owner);
        throw InvalidOperationError("after destroying");
    });
    event.Raise();
    ASSERT_EQ(log().Count(LogType::Exception), 1);
    EXPECT_EQ(log().Entries().back().contextInstanceId, 0);
}

TEST(EventTest, AResultReturningDelegateStopsAtAnExceptionAndReturnsTheLastResult) {
    int k1 = 0;
    int k2 = 0;
    Delegate<int(int)> delegate;
    // With no handler there is no result to return, so this throws, where raising an empty event
    // does nothing.
    EXPECT_THROW(delegate.Invoke(1), NullReferenceError);
    delegate.Add(&k1, [](int v) { return v + 1; });
    delegate.Add(&k2, [](int v) { return v * 10; });
    // Both handlers receive the original 3, giving 4 and then 30, and the last result is returned.
    // Chaining them would give 40.
    EXPECT_EQ(delegate.Invoke(3), 30);

    // No answer is made up for a handler that failed: the caller sees the exception.
    int after = 0;
    Delegate<int(int)> failing;
    failing.Add(&k1, [](int) -> int { throw InvalidOperationError("no answer"); });
    failing.Add(&k2, [&](int v) { return ++after + v; });
    EXPECT_THROW(failing.Invoke(1), InvalidOperationError);
    // The exception stopped the call before the second handler ran.
    EXPECT_EQ(after, 0);
}

TEST(EventTest, HandlersOfDestroyedObjectsAreSkippedAndStaticEventsResetWithTheEngine) {
    // Static, so it outlives the engine created in the block below, and its handlers could carry
    // over to the next one.
    static StaticEvent<int> died;
    class Subscriber : public Behaviour {
    public:
        int* calls = nullptr;
        void OnDied(int) { ++*calls; }
    };
    int calls = 0;
    {
        Engine engine;
        auto subscriber = GameObject::Create("s")->AddComponent<Subscriber>();
        subscriber->calls = &calls;
        died.Add(subscriber.Get(), &Subscriber::OnDied);
        died.Raise(1);
        DestroyImmediate(subscriber->gameObject());
        died.Raise(2);  // must not touch the freed subscriber
        EXPECT_EQ(calls, 1);
        // The destroyed subscriber's handler is skipped during a raise but still counted as
        // registered.
        EXPECT_EQ(died.Count(), 1u);
    }
    // Once a second engine exists, the handler left from the first is gone.
    Engine fresh;
    EXPECT_EQ(died.Count(), 0u);
}

}  // namespace
}  // namespace corvane::testing
