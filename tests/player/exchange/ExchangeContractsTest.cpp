/*
 * Pins down the small building blocks of an exchange: pairs and requests of two objects, the list
 * of rules that may refuse something, and a helper that removes items from a list. The pair tests
 * cover validity, the countdown of a return request and the hooks that run when an operation is
 * created or a pair is dropped. The list tests cover the errors for a wrong change, rules that
 * change the list or are destroyed while in it, and subscriptions that tie a rule's stay to a
 * handle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "player/exchange/EnumerableExtensions.h"
#include "player/exchange/ExchangeOperation.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeRequest.h"
#include "player/exchange/ExchangeReturnRequest.h"
#include "player/exchange/UniqueList.h"
#include "tests/player/exchange/TestExchangeable.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ExchangeContractsTest : public EngineFixture {
protected:
    Ref<TestExchangeable> x = MakeComponent<TestExchangeable>("X");
    Ref<TestExchangeable> y = MakeComponent<TestExchangeable>("Y");
    Ref<TestExchangeable> z = MakeComponent<TestExchangeable>("Z");
};

TEST_F(ExchangeContractsTest, APairIsValidOnlyForTwoDistinctLiveObjects) {
    EXPECT_TRUE(ExchangePair(x, y).IsValid());
    EXPECT_FALSE(ExchangePair(x, x).IsValid());
    EXPECT_FALSE(ExchangePair(x, nullptr).IsValid());

    const ExchangePair withGone(x, z);
    // Destroyed at once, while the pair still refers to it: validity is judged when asked and not
    // when the pair was made.
    Object::DestroyImmediate(z.Get());
    EXPECT_FALSE(withGone.IsValid());
    EXPECT_FALSE(ExchangePair(withGone.B, x).IsValid());
    // Identity survives destruction: the gone object is still the pair's B, and no other object is.
    EXPECT_TRUE(withGone.Involves(withGone.B));
    EXPECT_FALSE(withGone.Involves(y));
    // A destroyed B does not count as null here.
    EXPECT_FALSE(withGone.Involves(nullptr));
}

TEST_F(ExchangeContractsTest, FromArrayTakesTheFirstTwoAndWarnsAboutMore) {
    const std::vector<ExchangeableRef> three{x, y, z};
    const auto pair = ExchangePair::FromArray(three);
    // Z is the third and is dropped with one warning.
    EXPECT_TRUE(pair->A == ExchangeableRef(x));
    EXPECT_TRUE(pair->B == ExchangeableRef(y));
    EXPECT_EQ(log().Count(LogType::Warning), 1);

    const std::vector<ExchangeableRef> one{x};
    EXPECT_THROW(ExchangePair::FromArray(one), IndexOutOfRangeError);
    // Too few objects is an error with no warning of its own; the count is still the one from
    // before.
    EXPECT_EQ(log().Count(LogType::Warning), 1);
}

TEST_F(ExchangeContractsTest, ReturnsAfterDelayAsksBOnlyWhenADeclines) {
    y->returns = true;
    EXPECT_TRUE(ExchangePair(x, y).ReturnsAfterDelay());
    EXPECT_EQ(y->returnsAsked, 1);

    x->returns = true;
    EXPECT_TRUE(ExchangePair(x, y).ReturnsAfterDelay());
    // Still 1: A agreed this time, so B was not asked again.
    EXPECT_EQ(y->returnsAsked, 1);

    // A reverse exchange is never itself reversed.
    EXPECT_FALSE(ExchangeReturnRequest(x, y, 1.0f).ReturnsAfterDelay());
}

TEST_F(ExchangeContractsTest, AReturnRequestCountsDownToZeroAndIsThenReady) {
    ExchangeReturnRequest request(x, y, 0.25f);
    EXPECT_FALSE(request.IsReady());
    EXPECT_FLOAT_EQ(request.Tick(0.125f), 0.125f);
    EXPECT_FALSE(request.IsReady());
    // 0.125 s are left and 0.5 s pass; the result stops at 0 and does not become -0.375. Tick
    // returns what remains.
    EXPECT_EQ(request.Tick(0.5f), 0.0f);
    EXPECT_EQ(request.RemainingSeconds(), 0.0f);
    EXPECT_TRUE(request.IsReady());

    // Unlike a return, a plain pair and a request are ready from the start.
    EXPECT_TRUE(ExchangePair(x, y).IsReady());
    EXPECT_TRUE(ExchangeRequest(x, y, RaycastHit()).IsReady());
}

TEST_F(ExchangeContractsTest, CreateOperationRunsTheStartHookAndBuildsAnIdleOperation) {
    std::vector<std::string> seen;
    x->returns = true;
    ExchangePair pair(
        x, y, [&](ExchangePair& started) { seen.push_back("started " + started.ToString()); },
        [&](ExchangePair& dropped) { seen.push_back("dropped " + dropped.ToString()); });

    // Creating the operation runs the start hook, but the exchange itself does not begin: the
    // state is Idle.
    const auto operation = pair.CreateOperation(Ref<Behaviour>(x.Get()));
    EXPECT_EQ(operation->State(), ExchangeOperationState::Idle);
    EXPECT_TRUE(operation->A() == ExchangeableRef(x));
    EXPECT_TRUE(operation->B() == ExchangeableRef(y));
    EXPECT_TRUE(operation->returnsAfterDelay());
    pair.NotifyDropped();
    EXPECT_EQ(seen, (std::vector<std::string>{"started 'X' and 'Y'", "dropped 'X' and 'Y'"}));

    // Pairs without hooks call nothing: no hook of another pair, no phase of either object, no line.
    seen.clear();
    x->calls.clear();
    y->calls.clear();
    log().Clear();
    ExchangePair plain(x, y);
    EXPECT_NO_THROW(plain.NotifyDropped());
    std::shared_ptr<ExchangeOperation> plainOperation;
    EXPECT_NO_THROW(plainOperation = plain.CreateOperation(Ref<Behaviour>(x.Get())));
    ASSERT_TRUE(plainOperation);
    EXPECT_EQ(plainOperation->State(), ExchangeOperationState::Idle);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(x->What().empty());
    EXPECT_TRUE(y->What().empty());
    EXPECT_EQ(log().Count(LogType::Log) + log().Count(LogType::Warning) + log().Count(LogType::Error), 0);
}

// A rule over an int context that answers as told and counts its calls.
class CountingRule : public Behaviour, public IRule<int> {
public:
    bool answer = true;
    int asked = 0;
    // When set, the rule takes itself out of this list while it is being asked, so it has to be a
    // member: Remove throws for a rule that is missing.
    UniqueList<int>* meddleWith = nullptr;
    bool Accept(const int&) override {
        ++asked;
        if (meddleWith != nullptr) {
            // Forbidden, but it must not corrupt memory.
            meddleWith->Remove(Ref<IRule<int>>(this));
        }
        return answer;
    }
};

class UniqueListTest : public EngineFixture {
protected:
    Ref<CountingRule> MakeRule(bool answer) {
        auto rule = MakeComponent<CountingRule>("rule");
        rule->answer = answer;
        return rule;
    }
    UniqueList<int> list;
};

TEST_F(UniqueListTest, AllAcceptStopsAtTheFirstRefusal) {
    EXPECT_TRUE(list.AllAccept(0));

    auto first = MakeRule(true);
    auto refusing = MakeRule(false);
    auto third = MakeRule(true);
    list.Add(first);
    list.Add(refusing);
    list.Add(third);

    EXPECT_FALSE(list.AllAccept(0));
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(refusing->asked, 1);
    EXPECT_EQ(third->asked, 0);
}

TEST_F(UniqueListTest, DuplicatesMissingAndNullRulesAreErrors) {
    auto rule = MakeRule(true);
    auto other = MakeRule(true);
    list.Add(rule);

    auto expectGeneralError = [](auto&& call, const char* message) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            // The catch also takes derived types, so the exact type is compared.
            EXPECT_EQ(typeid(error), typeid(Exception));
            EXPECT_STREQ(error.what(), message);
        }
    };
    expectGeneralError([&] { list.Add(rule); }, UniqueList<int>::kDuplicateMessage);
    expectGeneralError([&] { list.Remove(other); }, UniqueList<int>::kMissingMessage);
    EXPECT_EQ(list.Count(), 1u);

    EXPECT_THROW(list.Contains(nullptr), NullReferenceError);
    EXPECT_THROW(list.Add(nullptr), NullReferenceError);
    EXPECT_THROW(list.Remove(nullptr), NullReferenceError);

    // AddRange keeps what it added before the failure.
    const std::vector<UniqueList<int>::Rule> batch{other, rule, MakeRule(true)};
    // The batch adds other, fails on rule, which is already in, and does not reach the third: 1 +
    // 1 = 2 rules.
    EXPECT_THROW(list.AddRange(batch), Exception);
    EXPECT_EQ(list.Count(), 2u);

    list.Remove(rule);
    EXPECT_FALSE(list.Contains(rule));
    EXPECT_TRUE(list.Contains(other));
}

TEST_F(UniqueListTest, ARuleThatChangesTheListDuringAllAcceptCannotCorruptIt) {
    auto meddling = MakeRule(true);
    meddling->meddleWith = &list;
    auto second = MakeRule(true);
    list.Add(meddling);
    list.Add(second);

    // The first rule removes itself in the middle of the pass; the pass still ends with an answer
    // and one rule remains.
    EXPECT_TRUE(list.AllAccept(0));
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_FALSE(list.Contains(meddling));
}

TEST_F(UniqueListTest, ARuleDestroyedWithoutLeavingRaisesAMissingReference) {
    auto rule = MakeRule(true);
    list.Add(rule);
    // The list keeps the destroyed rule and raises when it comes to ask it. Remove still finds it
    // by identity.
    Object::DestroyImmediate(rule.Get());
    EXPECT_THROW(list.AllAccept(0), MissingReferenceError);
    // It can still be taken out.
    list.Remove(rule);
    EXPECT_TRUE(list.AllAccept(0));
}

// A subscribed rule stays while its subscription is held; ending it after the rule left, or after the list is
// gone, does nothing, and a moved list takes its subscriptions along.
TEST_F(UniqueListTest, ASubscribedRuleLeavesWithItsSubscription) {
    auto rule = MakeRule(true);
    auto other = MakeRule(true);
    Subscription held = list.Subscribe(rule);
    // Has to be kept in a variable, since the rule leaves when its subscription ends.
    const Subscription second = list.Subscribe(other);
    EXPECT_THROW(static_cast<void>(list.Subscribe(rule)), Exception) << "a duplicate, as with Add";
    held.Reset();
    EXPECT_FALSE(list.Contains(rule));
    EXPECT_TRUE(list.Contains(other));

    held = list.Subscribe(rule);
    // Removing by hand leaves held with nothing to do, whereas a second Remove would throw. The
    // one rule left is other.
    list.Remove(rule);
    EXPECT_NO_THROW(held.Reset()) << "taken out by hand first";
    EXPECT_EQ(list.Count(), 1u);

    auto moved = std::make_unique<UniqueList<int>>(std::move(list));
    held = moved->Subscribe(rule);
    // Taken while rule is in, so that ending the subscription shows whether the copy is touched as
    // well.
    const UniqueList<int> copy(*moved);
    held.Reset();
    EXPECT_FALSE(moved->Contains(rule)) << "the subscription followed the list";
    EXPECT_TRUE(copy.Contains(rule)) << "a copy is not held by the original's subscriptions";
    held = moved->Subscribe(rule);
    moved.reset();
    EXPECT_NO_THROW(held.Reset()) << "the list is gone";
}

TEST(EnumerableExtensionsTest, RemoveEachTakesTheFirstOccurrenceOfEachItem) {
    std::vector<int> list{1, 2, 1, 3, 2};
    // Taking 1 leaves 2, 1, 3, 2; 4 is not there and changes nothing; 3 leaves 2, 1, 2; and 2
    // leaves 1, 2.
    EnumerableExtensions::RemoveEach(list, std::vector<int>{1, 4, 3, 2});
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace corvane::testing
