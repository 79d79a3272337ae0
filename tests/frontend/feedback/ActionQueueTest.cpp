/*
 * Checks a queue of actions that runs one per call, first in first out, and reports whether there
 * was one to run. Actions record their letter in a shared list, which gives the order in which
 * they ran. Clearing, empty actions and copied components are covered as well.
 */
#include "frontend/feedback/ActionQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ActionQueueTest : public EngineFixture {
protected:
    Ref<ActionQueue> queue = MakeComponent<ActionQueue>("Queue");
    std::vector<std::string> ran;
};

TEST_F(ActionQueueTest, RunsOneActionPerCallInQueueOrder) {
    EXPECT_FALSE(queue->TryInvokeNext());

    queue->Enqueue([this] { ran.push_back("a"); });
    // An action may queue more while it runs; it has already left the queue.
    queue->Enqueue([this] {
        ran.push_back("b");
        queue->Enqueue([this] { ran.push_back("d"); });
    });
    queue->Enqueue([this] { ran.push_back("c"); });

    EXPECT_TRUE(queue->TryInvokeNext());
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    // The call returns false once the queue is empty, which ends the loop.
    while (queue->TryInvokeNext()) {
    }
    // When b runs, c is already waiting, so the d that b adds goes behind it.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ActionQueueTest, ClearingDropsEveryActionAndAnEmptyActionIsRefused) {
    // Both clearing methods have the same signature and must behave alike, so each is called
    // through a member pointer on a freshly filled queue.
    for (void (ActionQueue::*clear)() : {&ActionQueue::Clear, &ActionQueue::ClearAll}) {
        queue->Enqueue([this] { ran.push_back("dropped"); });
        queue->Enqueue([this] { ran.push_back("dropped"); });
        (queue.Get()->*clear)();
        EXPECT_FALSE(queue->TryInvokeNext());
    }
    EXPECT_TRUE(ran.empty());

    EXPECT_THROW(queue->Enqueue(ActionQueue::Action()), ArgumentNullError);
    // The refused action must not have been added before the error was thrown.
    EXPECT_EQ(queue->Count(), 0u);
}

TEST_F(ActionQueueTest, ACopyStartsWithAnEmptyQueue) {
    queue->Enqueue([this] { ran.push_back("original"); });
    // Copied while one action is waiting: the copy must not take it over, and the original must
    // still have it afterwards.
    auto copy = Instantiate(queue->gameObject())->GetComponent<ActionQueue>();

    EXPECT_FALSE(copy->TryInvokeNext());
    EXPECT_TRUE(queue->TryInvokeNext());
}

}  // namespace
}  // namespace corvane::testing
