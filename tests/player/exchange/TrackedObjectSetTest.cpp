/*
 * Tests the set of selected exchangeables together with its rules and cooldowns. Each test
 * attempts changes and then compares what came out: the events as a listener saw them, the calls
 * that reached the objects, the log, or the membership itself. The first fixture supplies the set,
 * three objects and a listener; the second derives from it and registers a cooldown component as
 * both an add and a remove rule. Rules must be registered before the attempts they are to judge,
 * either collected from the set's own object or added by hand.
 */
#include "player/exchange/TrackedObjectSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/exchange/ExchangeManager.h"
#include "player/exchange/NotBusyRule.h"
#include "player/exchange/NotExchangingRule.h"
#include "player/exchange/TrackedObjectTimers.h"
#include "tests/player/exchange/TestExchangeable.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Records every raise of both events as "+" or "-" followed by the names, as the listener saw them.
class SetEvents {
public:
    // Both listeners are keyed by this object's address and capture it, which is why copying is
    // deleted. The set has to outlive this object, because the destructor goes back to it to
    // unsubscribe.
    explicit SetEvents(TrackedObjectSet& set) : set_(set) {
        set_.Added.Add(this, [this](TrackedObjectSet::MemberView objects) { Record("+", objects); });
        set_.Removed.Add(this, [this](TrackedObjectSet::MemberView objects) { Record("-", objects); });
    }
    ~SetEvents() {
        set_.Added.Remove(this);
        set_.Removed.Remove(this);
    }
    SetEvents(const SetEvents&) = delete;
    SetEvents& operator=(const SetEvents&) = delete;

    std::vector<std::string> raised;
    std::vector<int> countSeen;

private:
    void Record(const char* sign, TrackedObjectSet::MemberView objects) {
        std::string entry = sign;
        for (const ExchangeableRef& object : objects) {
            entry += " " + object.LogName();
        }
        raised.push_back(entry);
        // Asks the set itself during the raise instead of counting the view, so it shows whether
        // the membership had already changed when listeners were told.
        countSeen.push_back(set_.Count());
    }
    TrackedObjectSet& set_;
};

// An add and remove rule that answers as told, counts its calls and keeps the selection it was shown.
class ScriptedRule : public Behaviour, public IRule<TrackedAddContext>, public IRule<TrackedRemoveContext> {
public:
    bool accept = true;
    int asked = 0;
    std::vector<std::string> lastSelection;
    bool Accept(const TrackedAddContext& context) override {
        ++asked;
        // Rebuilt on each add question. The remove overload leaves it alone, so it holds what the
        // latest add showed, even after removals.
        lastSelection.clear();
        for (const ExchangeableRef& object : context.selection) {
            lastSelection.push_back(object.LogName());
        }
        return accept;
    }
    bool Accept(const TrackedRemoveContext&) override {
        // Shares its counter with the add overload, so asked is the total of both kinds of
        // question.
        ++asked;
        return accept;
    }
};

class TrackedObjectSetTest : public EngineFixture {
protected:
    Ref<TrackedObjectSet> set = MakeComponent<TrackedObjectSet>("selection");
    Ref<TestExchangeable> x = MakeObject("X")->AddComponent<TestExchangeable>();
    Ref<TestExchangeable> y = MakeObject("Y")->AddComponent<TestExchangeable>();
    Ref<TestExchangeable> z = MakeObject("Z")->AddComponent<TestExchangeable>();
    // Has to be declared after set: members are built in declaration order and this one
    // dereferences it. Destruction runs in reverse, so the listeners are removed while the fixture
    // still holds the set.
    SetEvents events{*set};

    static RaycastHit HitAt(float x) {
        RaycastHit hit;
        hit.point = Vector3(x, 0, 0);
        return hit;
    }
    std::vector<std::string> Lines() { return log().Messages(LogType::Log); }
};

TEST_F(TrackedObjectSetTest, AttemptsPassTheRulesThenTheMembershipTest) {
    auto rule = set->gameObject()->AddComponent<ScriptedRule>();
    set->CollectRules();

    EXPECT_TRUE(set->TryAdd(x, HitAt(1)));
    EXPECT_TRUE(set->TryAdd(y, HitAt(2)));
    // The selection shown to an add rule ends with the candidate: with X already in, trying Y
    // shows X, Y. Trying X again below shows X, Y, X, with the duplicate included.
    EXPECT_EQ(rule->lastSelection, (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(x->First("selected").value, Vector3(1, 0, 0));

    // A second add of a member still asks the rules, then is refused.
    EXPECT_FALSE(set->TryAdd(x, HitAt(3)));
    // Three adds gave three questions, the refused duplicate among them. Removing Z, which is not
    // a member, then brings the count to four, so removals also reach the rules before membership
    // is tested.
    EXPECT_EQ(rule->asked, 3);
    EXPECT_EQ(rule->lastSelection, (std::vector<std::string>{"X", "Y", "X"}));
    EXPECT_FALSE(set->TryRemove(z, HitAt(4)));
    EXPECT_EQ(rule->asked, 4);

    // Attempts refused by a rule do not notify the object. That is why the first "deselected" of X
    // carries 7, the point of the accepted removal, and not 5.
    rule->accept = false;
    EXPECT_FALSE(set->TryRemove(x, HitAt(5)));
    EXPECT_FALSE(set->TryAdd(z, HitAt(6)));
    rule->accept = true;
    EXPECT_TRUE(set->TryRemove(x, HitAt(7)));
    EXPECT_EQ(x->First("deselected").value, Vector3(7, 0, 0));

    EXPECT_EQ(set->Count(), 1);
    EXPECT_TRUE(set->Contains(y));
    EXPECT_FALSE(set->Contains(x));
    // Seven attempts were made and each has its log line below, but only the three that succeeded
    // raised an event.
    EXPECT_EQ(events.raised, (std::vector<std::string>{"+ X", "+ Y", "- X"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[Selection] Added 'X'",
                           "[Selection] Added 'Y'",
                           "[Selection] Adding 'X' was refused",
                           "[Selection] Removing 'Z' was refused",
                           "[Selection] Removing 'X' was refused",
                           "[Selection] Adding 'Z' was refused",
                           "[Selection] Removed 'X'",
                       }));
}

TEST_F(TrackedObjectSetTest, DirectRemovalAndClearingBypassTheRules) {
    set->TryAdd(x, HitAt(1));
    set->TryAdd(y, HitAt(2));
    set->TryAdd(z, HitAt(3));
    // The rule arrives once all three objects are in, because it refuses everything it is asked.
    // Log and events are then emptied so that the expectations cover only the later steps.
    auto rule = set->gameObject()->AddComponent<ScriptedRule>();
    rule->accept = false;
    set->CollectRules();
    log().Clear();
    events.raised.clear();

    set->Remove(y);
    // Removing an object that is no longer a member is silent: one call, one event and one log
    // line remain from the first removal. The second Clear below is equally silent.
    set->Remove(y);
    EXPECT_EQ(y->Count("cleared"), 1);
    EXPECT_EQ(events.raised, (std::vector<std::string>{"- Y"}));

    set->TryAdd(y, HitAt(4));  // refused by the rule
    set->Clear();
    set->Clear();
    EXPECT_EQ(x->Count("cleared"), 1);
    EXPECT_EQ(z->Count("cleared"), 1);
    EXPECT_EQ(set->Count(), 0);
    // One raise with every former member in order; its listeners see the set already empty.
    EXPECT_EQ(events.raised, (std::vector<std::string>{"- Y", "- X Z"}));
    EXPECT_EQ(events.countSeen.back(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[Selection] Removed 'Y'", "[Selection] Adding 'Y' was refused",
                                                 "[Selection] Removed 'X'", "[Selection] Removed 'Z'"}));
    // The one question came from the refused TryAdd, so Remove, Clear and their repeats asked
    // nothing.
    EXPECT_EQ(rule->asked, 1);
}

TEST_F(TrackedObjectSetTest, NullObjectsAreArgumentErrors) {
    // A try block is used instead of EXPECT_THROW because the parameter name inside the error is
    // checked too. ADD_FAILURE is reached only when nothing was thrown.
    try {
        set->TryAdd(nullptr, RaycastHit());
        ADD_FAILURE() << "no error";
    } catch (const ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), TrackedObjectSet::kAddParameter);
    }
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types, and the loop could not deduce one list type from them.
    for (auto call : {+[](TrackedObjectSet& s) { s.TryRemove(nullptr, RaycastHit()); },
                      +[](TrackedObjectSet& s) { s.Remove(nullptr); }}) {
        try {
            call(*set);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentNullError& error) {
            EXPECT_EQ(error.ParamName(), TrackedObjectSet::kRemoveParameter);
        }
    }
}

TEST_F(TrackedObjectSetTest, MembersThatAreGoneArePrunedEachWithItsOwnEvent) {
    auto w = MakeObject("W")->AddComponent<TestExchangeable>();
    for (const auto& object : {x, y, z, w}) {
        set->TryAdd(object, RaycastHit());
    }
    events.raised.clear();
    log().Clear();

    // Y and Z are neighbours in the order X, Y, Z, W, so a pruning pass that skipped the slot
    // after a removal would leave one of them behind.
    Object::Destroy(y->gameObject().Get());
    Object::Destroy(z->gameObject().Get());
    Tick(2);

    // The names can no longer be read, so each entry shows the placeholder. Pruning also differs
    // from Remove in that it writes nothing to the log.
    EXPECT_EQ(events.raised, (std::vector<std::string>{"- (destroyed)", "- (destroyed)"}));
    EXPECT_EQ(set->Count(), 2);
    EXPECT_TRUE(set->Contains(x));
    EXPECT_TRUE(set->Contains(w));
    EXPECT_TRUE(log().Entries().empty());
}

TEST_F(TrackedObjectSetTest, ClearingAMemberThatIsGoneButNotYetPrunedTellsOnlyTheOthers) {
    set->TryAdd(x, RaycastHit());
    set->TryAdd(y, RaycastHit());
    // No Tick follows, so X is still a member when Clear runs. It keeps its place in the single
    // event, ahead of Y.
    Object::DestroyImmediate(x->gameObject().Get());

    set->Clear();
    EXPECT_EQ(y->Count("cleared"), 1);
    EXPECT_EQ(events.raised.back(), "- (destroyed) Y");
    EXPECT_EQ(set->Count(), 0);
}

TEST_F(TrackedObjectSetTest, CopyToNeedsAtLeastAsManyMembersAsSlots) {
    // Silences the lines about adds and removals only; the error from CopyTo further down is still
    // logged.
    set->logEnabled = false;
    set->TryAdd(x, RaycastHit());
    // Both slots start as z, which is not a member yet, so an untouched slot can be recognised.
    // One member for two slots is too few, and nothing is copied, not even the member there is.
    std::vector<ExchangeableRef> buffer{z, z};
    set->CopyTo(buffer);
    EXPECT_TRUE(buffer[0] == ExchangeableRef(z));
    EXPECT_TRUE(buffer[1] == ExchangeableRef(z));
    EXPECT_EQ(log().Count(LogType::Error), 1);

    set->TryAdd(y, RaycastHit());
    set->TryAdd(z, RaycastHit());
    // Three members for two slots is allowed: the first two are copied in the order they were
    // added, and Z is left out without another error.
    set->CopyTo(buffer);
    EXPECT_TRUE(buffer[0] == ExchangeableRef(x));
    EXPECT_TRUE(buffer[1] == ExchangeableRef(y));

    // A buffer of exactly the set's size takes every member.
    std::vector<ExchangeableRef> exact{x, x, x};
    set->CopyTo(exact);
    EXPECT_TRUE(exact[1] == ExchangeableRef(y));
    EXPECT_TRUE(exact[2] == ExchangeableRef(z));
    EXPECT_EQ(log().Count(LogType::Error), 1);
    EXPECT_EQ(log().Count(LogType::Log), 0);
}

TEST_F(TrackedObjectSetTest, CollectRulesRegistersTheRuleComponentsOfItsOwnObjectOnce) {
    auto both = set->gameObject()->AddComponent<ScriptedRule>();
    auto notBusy = set->gameObject()->AddComponent<NotBusyRule>();
    auto elsewhere = MakeObject("elsewhere")->AddComponent<ScriptedRule>();
    set->CollectRules();

    // ScriptedRule implements both rule interfaces and lands in both lists, while NotBusyRule
    // appears only among the add rules, which gives counts of 2 and 1.
    EXPECT_EQ(set->addRules.Count(), 2u);
    EXPECT_TRUE(set->addRules.Contains(both));
    EXPECT_TRUE(set->addRules.Contains(notBusy));
    EXPECT_EQ(set->removeRules.Count(), 1u);
    EXPECT_TRUE(set->removeRules.Contains(both));
    EXPECT_FALSE(set->addRules.Contains(elsewhere));

    // Collecting is a one-time step: a repeat throws once the rules are registered.
    EXPECT_THROW(set->CollectRules(), Exception);
}

TEST_F(TrackedObjectSetTest, NotBusyAndNotExchangingRulesRefuseAdds) {
    auto manager = MakeComponent<ExchangeManager>("manager");
    manager->logEnabled = false;
    set->gameObject()->AddComponent<NotBusyRule>();
    auto notExchanging = set->gameObject()->AddComponent<NotExchangingRule>();
    set->CollectRules();
    Tick();  // the rule finds the manager when it starts
    EXPECT_TRUE(notExchanging->manager == manager);

    y->busy = true;
    EXPECT_FALSE(set->TryAdd(y, RaycastHit()));

    // A prepare of five frames outlasts the single Tick below, so the exchange is still under way
    // when both of its objects are tried.
    x->prepareFrames = 5;
    manager->Enqueue(std::make_shared<ExchangePair>(x, z));
    Tick();
    EXPECT_FALSE(set->TryAdd(x, RaycastHit()));
    EXPECT_FALSE(set->TryAdd(z, RaycastHit()));

    y->busy = false;
    EXPECT_TRUE(set->TryAdd(y, RaycastHit()));
    // Members can still leave while busy.
    y->busy = true;
    EXPECT_TRUE(set->TryRemove(y, RaycastHit()));
}

class TrackedObjectTimersTest : public TrackedObjectSetTest {
protected:
    // Base class members are built before this one, so set already exists when MakeTimers uses it.
    Ref<TrackedObjectTimers> timers = MakeTimers();

    Ref<TrackedObjectTimers> MakeTimers() {
        set->logEnabled = false;
        // Added disabled, so the set is given before the timers subscribe.
        auto object = MakeObject("timers");
        object->SetActive(false);
        auto made = object->AddComponent<TrackedObjectTimers>();
        made->trackedSet = set;
        made->addCooldown = 1.0f;
        made->removeCooldown = 0.5f;
        object->SetActive(true);
        // Registered by hand because the timers sit on another object, and CollectRules takes only
        // components on the set's own. Being in both lists lets one cooldown block adding and
        // removing alike.
        set->addRules.Add(made);
        set->removeRules.Add(made);
        return made;
    }
};

TEST_F(TrackedObjectTimersTest, AnObjectIsLockedForItsCooldownInScaledTime) {
    ASSERT_TRUE(set->TryAdd(x, RaycastHit()));
    // Stops one frame short of the 1 s add cooldown; the single Tick after the refusal completes
    // it.
    TickSeconds(1.0f - kFrame);
    EXPECT_FALSE(set->TryRemove(x, RaycastHit()));
    Tick();
    ASSERT_TRUE(set->TryRemove(x, RaycastHit()));

    // Leaving gives the other cooldown, for adds too; it holds while time stands still.
    Time::SetTimeScale(0.0f);
    // At time scale 0 these five seconds add nothing to scaled time, so the whole 0.5 s remove
    // cooldown is still left and the next 0.5 s at normal scale uses it up.
    TickSeconds(5.0f);
    EXPECT_FALSE(set->TryAdd(x, RaycastHit()));
    Time::SetTimeScale(1.0f);
    TickSeconds(0.5f);
    EXPECT_TRUE(set->TryAdd(x, RaycastHit()));
    // Only x was locked.
    EXPECT_TRUE(set->TryAdd(y, RaycastHit()));
}

TEST_F(TrackedObjectTimersTest, CooldownsStopWhileDisabledAndAZeroCooldownLastsUntilTheNextUpdate) {
    timers->addCooldown = 0.0f;
    ASSERT_TRUE(set->TryAdd(x, RaycastHit()));
    // Even a cooldown of 0 s locks the object at first, because it takes an update to release it.
    EXPECT_FALSE(set->TryRemove(x, RaycastHit()));
    Tick();
    ASSERT_TRUE(set->TryRemove(x, RaycastHit()));

    // X has just left and has 0.5 s to wait. Three seconds would be more than enough, yet its
    // entry stays because a disabled component does not count down.
    timers->SetEnabled(false);
    TickSeconds(3.0f);
    EXPECT_EQ(timers->cooldowns().size(), 1u);
    // Disabled, it no longer hears the set, but its rule still answers from the entries it has.
    EXPECT_FALSE(set->TryAdd(x, RaycastHit()));
    EXPECT_TRUE(set->TryAdd(y, RaycastHit()));
    // Still the one entry for X: the accepted add of Y started no cooldown.
    EXPECT_EQ(timers->cooldowns().size(), 1u);
}

}  // namespace
}  // namespace corvane::testing
