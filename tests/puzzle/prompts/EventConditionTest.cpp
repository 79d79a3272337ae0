/*
 * Checks the base of conditions that are met by an event, through a small subclass listening to
 * one source. Begin calls the subclass's Listen and keeps the subscription it returns; while that
 * is held, an event marks the condition done, and End gives it up. Being done outlasts End and a
 * later Begin. The handler count of the source shows whether a subscription was left behind.
 */
#include "puzzle/prompts/EventCondition.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Event.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A source of the one event, with an argument the condition ignores.
class Source : public Behaviour {
public:
    Event<int> Happened;
};

class OneEventCondition : public EventCondition {
public:
    Ref<Source> From;

protected:
    Subscription Listen() override {
        if (!From) {
            // Thrown before anything is subscribed, so a Begin that fails here leaves an earlier
            // subscription as it was.
            throw NullReferenceError("no source");
        }
        return MarkDoneOn(From->Happened);
    }
};

class EventConditionTest : public EngineFixture {
protected:
    // Declared before condition, because members are initialised in the order of their declaration
    // and MakeCondition reads source.
    Ref<Source> source = MakeComponent<Source>("source");
    Ref<OneEventCondition> condition = MakeCondition();

    Ref<OneEventCondition> MakeCondition() {
        const Ref<OneEventCondition> made = MakeComponent<OneEventCondition>("condition");
        made->From = source;
        return made;
    }
};

TEST_F(EventConditionTest, OnlyAnEventBetweenBeginAndEndMeetsItAndItStaysMet) {
    source->Happened.Raise(1);
    EXPECT_FALSE(condition->IsDone()) << "before Begin";

    condition->Begin();
    condition->Begin();
    EXPECT_EQ(source->Happened.Count(), 1u) << "a second Begin replaces the first subscription";
    condition->End();
    source->Happened.Raise(2);
    EXPECT_FALSE(condition->IsDone()) << "after End";

    condition->Begin();
    source->Happened.Raise(3);
    EXPECT_TRUE(condition->IsDone());
    condition->End();
    EXPECT_EQ(source->Happened.Count(), 0u);

    condition->Begin();
    EXPECT_TRUE(condition->IsDone()) << "a reused condition is met from its start";
    condition->End();
}

TEST_F(EventConditionTest, AFailedBeginLeavesNothingSubscribed) {
    condition->From = nullptr;
    EXPECT_THROW(condition->Begin(), NullReferenceError);
    condition->End();
    EXPECT_FALSE(condition->IsDone());

    condition->From = source;
    condition->Begin();
    condition->From = nullptr;
    EXPECT_THROW(condition->Begin(), NullReferenceError);
    source->Happened.Raise(1);
    EXPECT_TRUE(condition->IsDone()) << "the subscription of the earlier Begin is kept";
}

TEST_F(EventConditionTest, ACopyStartsUnmetAndUnsubscribedAndTheDestroyedOneLetsGo) {
    condition->Begin();
    source->Happened.Raise(1);
    const Ref<OneEventCondition> copy = Instantiate(condition);
    // The original is met and subscribed at this point. The copy keeps the reference to the source
    // but takes over neither state, so the handler count stays at 1.
    EXPECT_FALSE(copy->IsDone());
    EXPECT_EQ(source->Happened.Count(), 1u);

    Object::DestroyImmediate(condition->gameObject().Get());
    EXPECT_EQ(source->Happened.Count(), 0u);
    copy->Begin();
    source->Happened.Raise(2);
    EXPECT_TRUE(copy->IsDone());
}

}  // namespace
}  // namespace corvane::testing
