/*
 * Tests the individual waits that step actions are built from, each awaited by a routine host that
 * notes the frame it resumed in. A wait is polled once as its routine starts and then once per
 * frame, so one that is already over ends in the starting frame, and one ended by an event resumes
 * on the next tick. Several tests start a wait inside an update or use long frames, where counting
 * fixed steps or polls would give a different answer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Errors.h"
#include "platform/core/WallClock.h"
#include "puzzle/steps/RealtimeWait.h"
#include "puzzle/steps/VoiceLineWait.h"
#include "puzzle/steps/WaitForTagTrigger.h"
#include "puzzle/steps/WaitOneStep.h"
#include "puzzle/triggers/TagTrigger.h"
#include "tests/puzzle/steps/StepFixture.h"
#include "tests/puzzle/steps/TagTriggerFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

using WaitsTest = StepFixture;

TEST_F(WaitsTest, WaitOneStepLastsOneFrameHoweverItStarts) {
    const long long start = Frame();
    host->StartCoroutine(host->AwaitRoutine(WaitOneStep::Create()));
    Tick(1, 0.1f);  // a long frame of several fixed steps
    EXPECT_EQ(host->finishedFrame, start + 1);

    auto hook = MakeComponent<UpdateHook>("Hook");
    auto inner = MakeComponent<RoutineHost>("Inner");
    // Starts the wait before this frame's coroutines are served, the case in which a plain
    // one-poll wait could end in the same frame.
    hook->action = [&] { inner->StartCoroutine(inner->AwaitRoutine(WaitOneStep::Create())); };
    Tick();
    const long long startedIn = Frame();
    EXPECT_FALSE(inner->Finished()) << "not in the coroutine step of the frame it was started in";
    Tick();
    EXPECT_EQ(inner->finishedFrame, startedIn + 1);
}

using TagTriggerWaitTest = TagTriggerFixture<StepFixture>;

TEST_F(TagTriggerWaitTest, EndsAtTheFirstTaggedEntryAfterItsCreationAndLeavesTheTrigger) {
    int others = 0;
    auto other = trigger->Triggered.Subscribe([&] { ++others; });
    trigger->OnTriggerEnter(*player);  // before the wait: does not count

    host->StartCoroutine(host->Await(std::make_shared<WaitForTagTrigger>(trigger)));
    // One subscription is the test's own counter and the other belongs to the wait.
    EXPECT_EQ(trigger->Triggered.Count(), 2u);
    Tick(3);
    EXPECT_FALSE(host->Finished());

    trigger->OnTriggerEnter(*player);
    EXPECT_EQ(trigger->Triggered.Count(), 1u) << "the first call ends the wait and unsubscribes it";
    trigger->OnTriggerEnter(*player);
    // The counter sees all three entries: before the wait, the one that ends it and the one after.
    // The wait unsubscribing itself during the second call must not cost the other subscriber its
    // turn.
    EXPECT_EQ(others, 3);
    const long long triggeredIn = Frame();
    Tick();
    EXPECT_EQ(host->finishedFrame, triggeredIn + 1);
}

// Stopping the routine destroys the wait without it ever ending, so it has to unsubscribe as it
// goes. The last entry would otherwise call into a wait that no longer exists.
TEST_F(TagTriggerWaitTest, AWaitDroppedWithItsRoutineLeavesNothingOnTheTrigger) {
    host->StartCoroutine(host->Await(std::make_shared<WaitForTagTrigger>(trigger)));
    Tick();
    host->StopAllCoroutines();
    Tick();
    EXPECT_EQ(trigger->Triggered.Count(), 0u);
    trigger->OnTriggerEnter(*player);
}

TEST_F(TagTriggerWaitTest, AMissingTriggerIsANullReference) {
    // The failure comes from the constructor, before any routine could await the object.
    EXPECT_THROW(WaitForTagTrigger(Ref<TagTrigger>()), NullReferenceError);
}

TEST_F(WaitsTest, VoiceLineWaitEndsWhenNoLinePlays) {
    host->StartCoroutine(host->Await(std::make_shared<VoiceLineWait>()));
    EXPECT_EQ(host->finishedFrame, Frame()) << "no line: ends at its first poll";

    auto second = MakeComponent<RoutineHost>("Second");
    VoiceLinePlayer::Play(&shortLine);
    second->StartCoroutine(second->Await(std::make_shared<VoiceLineWait>()));
    int frames = 0;
    // The 100 ms line lasts about seven frames; the limit of 100 keeps a line that never ends from
    // hanging the test.
    while (VoiceLinePlayer::IsPlaying() && frames < 100) {
        EXPECT_FALSE(second->Finished());
        Tick();
        ++frames;
    }
    const long long endedIn = Frame();
    Tick();
    EXPECT_EQ(second->finishedFrame, endedIn + 1);
}

// The sound engine refuses a line missing from the bank: the wait ends as if it had played, after the warning.
TEST_F(WaitsTest, VoiceLineWaitEndsAfterARefusedPost) {
    const SoundEvent missing("VO_NotInTheBank");
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a line" : "idle");
        log().Clear();
        if (replacing) {
            // With an endless line playing first, the wait can end only if the refused post also
            // stopped that line.
            VoiceLinePlayer::Play(&endlessLine);
        }
        VoiceLinePlayer::Play(&missing);
        auto waiter = MakeComponent<RoutineHost>("Waiter");
        waiter->StartCoroutine(waiter->Await(std::make_shared<VoiceLineWait>()));
        Tick();
        EXPECT_TRUE(waiter->Finished());
        EXPECT_TRUE(log().Contains(LogType::Warning, "post refused"));
    }
}

class RealtimeWaitTest : public StepFixture {
protected:
    // Each wait gets its own host, so finish frames do not mix. The first poll happens inside this
    // call, and the returned host may already be finished.
    Ref<RoutineHost> Start(RealtimeWait::Moment start, double seconds) {
        auto waiter = MakeComponent<RoutineHost>("Waiter");
        waiter->StartCoroutine(waiter->Await(std::make_shared<RealtimeWait>(start, seconds)));
        return waiter;
    }
};

TEST_F(RealtimeWaitTest, AStartNeverSetOrLongPastEndsAtTheFirstPoll) {
    // Ten seconds pass first, so that five seconds ago is still a moment after the clock began. It
    // lies further back than the 3 s wait, and an unset start counts as over too.
    Tick(64 * 10);
    EXPECT_EQ(Start(std::nullopt, 3.0)->finishedFrame, Frame());
    EXPECT_EQ(Start(*RealtimeWait::Now() - 5.0, 3.0)->finishedFrame, Frame());
}

TEST_F(RealtimeWaitTest, CountsRealTimeWhileTheGameIsPausedAndIgnoresTheDateAndTime) {
    Time::SetTimeScale(0.0f);
    const long long start = Frame();
    auto waiter = Start(RealtimeWait::Now(), 0.25);
    // The quarter second is 16 frames: 8 + 7 leave it one short, and the next tick completes it
    // although game time stands still.
    Tick(8);
    WallClock::SetSource([] { return std::int64_t{0}; });  // the system clock is put back: no effect
    Tick(7);
    EXPECT_FALSE(waiter->Finished());
    Tick();
    EXPECT_EQ(waiter->finishedFrame, start + 16);
}

TEST_F(RealtimeWaitTest, ALongFrameEndsItInThatFrame) {
    const long long start = Frame();
    auto waiter = Start(RealtimeWait::Now(), 0.25);
    // The first frame reaches 0.1 s of the 0.25 s and the second 0.4 s, so the wait ends in the
    // frame that crosses the limit.
    Tick(1, 0.1f);
    Tick(1, 0.3f);
    EXPECT_EQ(waiter->finishedFrame, start + 2);
}

TEST_F(RealtimeWaitTest, StartedInsideAnUpdateItCountsFromThatMoment) {
    auto hook = MakeComponent<UpdateHook>("Hook");
    Ref<RoutineHost> waiter;
    // The check below needs this action to run in one frame only, as a repeat would replace waiter
    // with a later wait. The frame it starts in does not count, so the end comes 16 frames later.
    hook->action = [&] { waiter = Start(RealtimeWait::Now(), 0.25); };
    Tick();
    const long long startedIn = Frame();
    Tick(15);
    EXPECT_FALSE(waiter->Finished());
    Tick();
    EXPECT_EQ(waiter->finishedFrame, startedIn + 16);
}

}  // namespace
}  // namespace corvane::testing
