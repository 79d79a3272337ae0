/*
 * Follows exchange requests through the manager, from the queue over the running operation to an
 * optional return. Enqueue only stores a pair; the updates made by Tick start it when neither of
 * its objects is busy, collect it after completion and, if one of the objects asks for it, queue a
 * reverse exchange that waits for a delay in scaled time. The tests watch the manager's three
 * lists, the hooks of the pairs, the calls noted by the test objects and the log.
 */
#include "player/exchange/ExchangeManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "player/exchange/ExchangePair.h"
#include "tests/player/exchange/TestExchangeable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ExchangeManagerTest : public EngineFixture {
protected:
    Ref<ExchangeManager> manager = MakeComponent<ExchangeManager>("manager");
    Ref<TestExchangeable> x = MakeObject("X")->AddComponent<TestExchangeable>();
    Ref<TestExchangeable> y = MakeObject("Y")->AddComponent<TestExchangeable>();
    Ref<TestExchangeable> z = MakeObject("Z")->AddComponent<TestExchangeable>();

    // Different places on the x axis, so that a position tells who stands where: 1 for X, 2 for Y
    // and 3 for Z.
    ExchangeManagerTest() {
        x->position = {1, 0, 0};
        y->position = {2, 0, 0};
        z->position = {3, 0, 0};
    }

    std::shared_ptr<ExchangePair> Pair(const Ref<TestExchangeable>& first, const Ref<TestExchangeable>& second) {
        // Both hooks write to the fixture, which tells a pair that started from one that was
        // turned away or lost.
        return std::make_shared<ExchangePair>(
            first, second, [this](ExchangePair& pair) { started.push_back(pair.ToString()); },
            [this](ExchangePair& pair) { dropped.push_back(pair.ToString()); });
    }
    // Counts the entries that contain the text, so a short text such as "Return" matches longer
    // lines as well.
    int Lines(const char* text) {
        int count = 0;
        for (const auto& message : log().Messages(LogType::Log)) {
            count += message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // Ticks until nothing is queued or running.
    void TickUntilIdle(int limit = 2000) {
        // A queued return counts as work, so this also sits out the return delay. The limit ends
        // the loop without a failure when the manager does not settle.
        for (int i = 0;
             i < limit && !(manager->pending().empty() && manager->returns().empty() && manager->running().empty());
             ++i) {
            Tick();
        }
    }

    std::vector<std::string> started;
    std::vector<std::string> dropped;
};

TEST_F(ExchangeManagerTest, AQueuedPairIsExchangedAndCollected) {
    EventRecorder<> queued(manager->RequestQueued);
    manager->Enqueue(Pair(x, y));
    EXPECT_EQ(queued.Count(), 1u);
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchange] Queued 'X' and 'Y'."));
    EXPECT_FALSE(manager->IsExchanging(x));

    Tick();
    EXPECT_EQ(started, (std::vector<std::string>{"'X' and 'Y'"}));
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchange] Starting 'X' and 'Y'."));
    EXPECT_TRUE(manager->IsExchanging(x));
    EXPECT_TRUE(manager->IsExchanging(y));
    EXPECT_FALSE(manager->IsExchanging(z));

    TickUntilIdle();
    EXPECT_EQ(x->position, Vector3(2, 0, 0));
    EXPECT_EQ(y->position, Vector3(1, 0, 0));
    EXPECT_FALSE(manager->IsExchanging(x));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(Lines("Return"), 0);
}

TEST_F(ExchangeManagerTest, PairsSharingAnObjectRunOneAfterTheOther) {
    manager->Enqueue(Pair(x, y));
    manager->Enqueue(Pair(y, z));
    Tick();
    ASSERT_EQ(manager->running().size(), 1u);
    EXPECT_EQ(manager->pending().size(), 1u);

    int completedFrame = -1;
    while (z->Count("prepare") == 0) {
        // Read before the next tick, while the completed operation is still in the list. The first
        // condition keeps the frame of the completion from being overwritten by a later one.
        if (completedFrame < 0 && manager->running().front()->State() == ExchangeOperationState::Completed) {
            completedFrame = Time::frameCount();
        }
        Tick();
    }
    // Collected and the next one started in the first update after the completion.
    EXPECT_EQ(z->First("prepare").frame, completedFrame + 1);
    EXPECT_EQ(started, (std::vector<std::string>{"'X' and 'Y'", "'Y' and 'Z'"}));

    TickUntilIdle();
    // X went to Y's place, then Y (now at X's old place) traded with Z.
    EXPECT_EQ(x->position, Vector3(2, 0, 0));
    EXPECT_EQ(y->position, Vector3(3, 0, 0));
    EXPECT_EQ(z->position, Vector3(1, 0, 0));
}

TEST_F(ExchangeManagerTest, APairThatAsksForItIsExchangedBackAfterTheDelayInScaledTime) {
    y->returns = true;
    manager->Enqueue(Pair(x, y));
    while (manager->returns().empty()) {
        Tick();
    }
    EXPECT_EQ(Lines("[Exchange] Return queued for 'X' and 'Y'."), 1);
    EXPECT_EQ(x->position, Vector3(2, 0, 0));
    const float queuedAt = Time::time();

    // Nothing comes back while time stands still.
    Time::SetTimeScale(0.0f);
    TickSeconds(30.0f);
    EXPECT_EQ(x->Count("prepare"), 1);
    EXPECT_EQ(manager->returns().size(), 1u);

    Time::SetTimeScale(1.0f);
    while (x->Count("prepare") == 1) {
        Tick();
    }
    // The return was ticked in the update that queued it, so it starts once 10 s of frames have summed up.
    EXPECT_FLOAT_EQ(Time::time() - queuedAt + kFrame, manager->returnDelay);

    TickUntilIdle();
    EXPECT_EQ(x->position, Vector3(1, 0, 0));
    EXPECT_EQ(y->position, Vector3(2, 0, 0));
    // The reverse never asks for a further return, and its own start hook is empty.
    EXPECT_EQ(Lines("Return queued"), 1);
    EXPECT_EQ(started.size(), 1u);
    // One prepare belongs to the exchange and one to the reverse; the further 20 s are longer than
    // the delay and bring no third.
    TickSeconds(20.0f);
    EXPECT_EQ(x->Count("prepare"), 2);
}

TEST_F(ExchangeManagerTest, InvalidRequestsAreRefusedAtEnqueueOrDroppedWhileWaiting) {
    EventRecorder<> queued(manager->RequestQueued);
    manager->Enqueue(Pair(x, x));
    // A refused pair is told through its drop hook and the log, but RequestQueued is not raised.
    EXPECT_EQ(queued.Count(), 0u);
    EXPECT_EQ(dropped, (std::vector<std::string>{"'X' and 'X'"}));
    EXPECT_EQ(Lines(ExchangeManager::kRefusedText), 1);
    EXPECT_TRUE(manager->pending().empty());

    // Y is busy, so Y with Z waits; Z goes away meanwhile.
    manager->Enqueue(Pair(x, y));
    manager->Enqueue(Pair(y, z));
    Tick();
    Object::Destroy(z.Get());
    // Z is freed at the end of the first frame, and the second update finds the waiting pair
    // invalid.
    Tick(2);
    EXPECT_EQ(Lines(ExchangeManager::kDropText), 1);
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped.back(), "'Y' and '(destroyed)'");
    EXPECT_TRUE(manager->pending().empty());

    EXPECT_THROW(manager->Enqueue(nullptr), ArgumentNullError);
}

TEST_F(ExchangeManagerTest, AnObjectLostDuringTheMoveCancelsTheExchangeWithoutReturn) {
    x->returns = true;
    // Five frames of moving leave time to lose Y in the middle of it.
    x->moveFrames = y->moveFrames = 5;
    manager->Enqueue(Pair(x, y));
    while (x->Count("move") == 0) {
        Tick();
    }
    Object::Destroy(y.Get());
    Tick();  // y is freed at the end of this frame
    EXPECT_EQ(manager->running().size(), 1u);
    Tick();

    EXPECT_TRUE(manager->running().empty());
    EXPECT_EQ(x->Count("cancel"), 1);
    EXPECT_EQ(Lines(ExchangeManager::kCancelText), 1);
    TickSeconds(15.0f);
    // X asks for a return, but a cancelled exchange queues none, even after the delay has passed.
    EXPECT_TRUE(manager->returns().empty());
    EXPECT_EQ(x->Count("finish"), 0);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(ExchangeManagerTest, AnOperationThatCompletedAndThenLostAnObjectIsCollectedNotCancelled) {
    x->returns = true;
    manager->Enqueue(Pair(x, y));
    Tick();
    // Kept so that the state can still be read after the manager has dropped the operation.
    const auto operation = manager->running().front();
    while (operation->State() != ExchangeOperationState::Completed) {
        Tick();
    }
    // Completed after this frame's update; the object goes before the next one.
    Object::DestroyImmediate(y.Get());
    Tick(3);

    // What counts is the state that was reached: a completed operation is collected as usual,
    // though one of its objects is gone.
    EXPECT_EQ(operation->State(), ExchangeOperationState::Completed);
    EXPECT_TRUE(manager->running().empty());
    EXPECT_EQ(x->Count("cancel"), 0);
    EXPECT_EQ(Lines(ExchangeManager::kCancelText), 0);
    // Its return is queued and dropped at once, since Y is gone.
    EXPECT_EQ(Lines("Return queued for 'X' and '(destroyed)'"), 1);
    EXPECT_EQ(Lines(ExchangeManager::kDropText), 1);
    EXPECT_TRUE(manager->returns().empty());
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(ExchangeManagerTest, WithLoggingOffTheManagerWritesNothing) {
    manager->logEnabled = false;
    x->returns = true;
    // These requests pass through refusal, exchange, return and drop, cases that write lines when
    // logging is on.
    manager->Enqueue(Pair(z, z));
    manager->Enqueue(Pair(x, y));
    manager->Enqueue(Pair(y, z));
    Tick();
    Object::Destroy(z.Get());
    TickUntilIdle();

    EXPECT_EQ(x->Count("prepare"), 2);
    // Z with itself was refused, and Y with Z was lost while waiting.
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_TRUE(log().Entries().empty());
}

}  // namespace
}  // namespace corvane::testing
