/*
 * Checks a slot that remembers one coroutine for its owner and can start, replace or stop it. The
 * worker's routines count into a shared field, and since a routine runs to its first wait as it
 * starts, each start already adds to the count. The slot reports what the engine does with the
 * routine, so a routine that ended by itself or with its owner's object leaves the slot free
 * without any call.
 */
#include "foundation/core/RoutineSlot.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Worker : public Behaviour {
public:
    RoutineSlot slot;
    int rounds = 0;

    // Counts a round every frame until stopped.
    Coroutine Rounds() {
        for (;;) {
            ++rounds;
            co_await NextFrame{};
        }
    }
    Coroutine WaitThenEnd(float seconds) {
        ++rounds;
        co_await WaitForSeconds(seconds);
    }
    // Lets go of itself, then would count once more if it still ran.
    Coroutine StopsItself() {
        co_await NextFrame{};
        slot.Stop();
        co_await NextFrame{};
        ++rounds;
    }
};

class RoutineSlotTest : public EngineFixture {
protected:
    Ref<Worker> worker = MakeComponent<Worker>("worker");
};

TEST_F(RoutineSlotTest, StartIfIdleStartsOneRoutineAndStopEndsIt) {
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    Tick(2);
    // One round at the start and one for each of two ticks make 3; a second running routine would
    // have made it 6. The coroutine passed to the busy slot never runs its body.
    EXPECT_EQ(worker->rounds, 3) << "one round a frame, from one routine";

    worker->slot.Stop();
    EXPECT_FALSE(worker->slot.IsRunning());
    Tick(2);
    EXPECT_EQ(worker->rounds, 3);
    worker->slot.Stop();  // stopping an empty slot does nothing

    worker->slot.StartIfIdle(*worker, worker->Rounds());
    EXPECT_EQ(worker->rounds, 4);
}

// The slot needs no clearing: an ended routine counts as none at once, whether its wait ends on an exact frame
// or inside a long one.
TEST_F(RoutineSlotTest, ARoutineThatEndedCountsAsNone) {
    worker->slot.StartIfIdle(*worker, worker->WaitThenEnd(0.25f));
    // 0.25 s is 16 frames of 1/64 s, so the routine still waits after 15 and ends on the next.
    Tick(15);
    EXPECT_TRUE(worker->slot.IsRunning());
    Tick();
    EXPECT_FALSE(worker->slot.IsRunning()) << "ends on the frame that completes 0.25 s";

    worker->slot.StartIfIdle(*worker, worker->WaitThenEnd(0.1f));
    Tick(1, 0.5f);
    EXPECT_FALSE(worker->slot.IsRunning()) << "ended inside the long frame";
    worker->slot.StartIfIdle(*worker, worker->WaitThenEnd(0.1f));
    EXPECT_EQ(worker->rounds, 3) << "started again in the same frame";
}

TEST_F(RoutineSlotTest, ARoutineStoppingItsOwnSlotEndsAtItsNextWait) {
    worker->slot.StartIfIdle(*worker, worker->StopsItself());
    Tick();
    // The slot is free as soon as the routine has stopped it, even though its code ran on to the
    // following wait. It is never resumed from there, so the count stays 0.
    EXPECT_FALSE(worker->slot.IsRunning());
    Tick(3);
    EXPECT_EQ(worker->rounds, 0);
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    EXPECT_EQ(worker->rounds, 1) << "the slot is free again";
}

TEST_F(RoutineSlotTest, StartLeavesTheFormerRoutineRunningAndRestartStopsIt) {
    worker->slot.Start(*worker, worker->Rounds());
    worker->slot.Start(*worker, worker->Rounds());
    Tick();
    // Each routine counts once at its start and once in the tick: 2 + 2 = 4.
    EXPECT_EQ(worker->rounds, 4) << "both run";

    // The first routine is no longer held by the slot, so no later call on the slot can stop it.
    worker->slot.Stop();  // only the newer one is held
    Tick();
    EXPECT_EQ(worker->rounds, 5);

    worker->slot.Restart(*worker, worker->Rounds());
    worker->slot.Restart(*worker, worker->Rounds());
    Tick();
    // From 5, the two restarts add one each at their start (7). The second restart has stopped the
    // first, so the tick adds one for the untracked routine and one for the newest: 9.
    EXPECT_EQ(worker->rounds, 9) << "the untracked first one and the newest restart";
}

TEST_F(RoutineSlotTest, ACopyStartsEmpty) {
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    const Ref<Worker> copy = Instantiate(worker);
    EXPECT_FALSE(copy->slot.IsRunning());
    EXPECT_TRUE(worker->slot.IsRunning());

    RoutineSlot assigned;
    assigned.StartIfIdle(*copy, copy->Rounds());
    // The target held a running routine and so does the source, yet the slot reports neither
    // afterwards.
    assigned = worker->slot;
    EXPECT_FALSE(assigned.IsRunning()) << "assigning a slot forgets, as a copy starts empty";
}

// The engine ends routines with their owner's object, not with a disabled component.
TEST_F(RoutineSlotTest, FollowsWhatHappensToTheOwner) {
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    worker->SetEnabled(false);
    EXPECT_TRUE(worker->slot.IsRunning());
    worker->SetEnabled(true);

    worker->gameObject()->SetActive(false);
    EXPECT_FALSE(worker->slot.IsRunning());
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    EXPECT_FALSE(worker->slot.IsRunning()) << "nothing starts on an inactive object";
    worker->gameObject()->SetActive(true);
    worker->slot.StartIfIdle(*worker, worker->Rounds());
    EXPECT_TRUE(worker->slot.IsRunning());

    const Ref<Worker> holder = MakeComponent<Worker>("holder");
    const Ref<Worker> owner = MakeComponent<Worker>("owner");
    // The slot sits on one object while its routine runs on another. The routine ends with the
    // object it runs on, and the surviving slot can be used again.
    holder->slot.StartIfIdle(*owner, owner->Rounds());
    Object::Destroy(owner->gameObject().Get());
    Tick();
    EXPECT_FALSE(holder->slot.IsRunning());
    holder->slot.StartIfIdle(*holder, holder->Rounds());
    EXPECT_TRUE(holder->slot.IsRunning());
}

}  // namespace
}  // namespace corvane::testing
