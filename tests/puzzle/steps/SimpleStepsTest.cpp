/*
 * Checks, step by step, which frame each simple puzzle action ends in and what it has done by
 * then. MakeStep builds a step on an inactive object, the test configures it, and Run wakes it and
 * starts its action on the shared host, returning the starting frame. Expected ends are written as
 * that frame plus a number of ticks, with 0.25 s counting as 16. Steps that listen before their
 * action starts are woken earlier by their own fixtures. Gate outputs are replaced by recorders,
 * so sent signals can be read back by index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundTestView.h"
#include "player/bodies/LockableBody.h"
#include "puzzle/steps/ComponentLockEventStep.h"
#include "puzzle/steps/DestroyObjectsStep.h"
#include "puzzle/steps/LockEventStep.h"
#include "puzzle/steps/PoseMarkerStep.h"
#include "puzzle/steps/PostSoundStep.h"
#include "puzzle/steps/RandomSignalStep.h"
#include "puzzle/steps/SendSignalStep.h"
#include "puzzle/steps/SetActiveStep.h"
#include "puzzle/steps/VoiceLineStep.h"
#include "puzzle/steps/WaitForActionStep.h"
#include "puzzle/steps/WaitForTagTriggerStep.h"
#include "tests/puzzle/signals/RecordingReceiver.h"
#include "tests/puzzle/steps/StepFixture.h"
#include "tests/puzzle/steps/TagTriggerFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Runs step actions as the node's run does, noting the frame each ends in.
class StepsTest : public StepFixture {
protected:
    template <class Step>
    Ref<Step> MakeStep(const std::string& name = "Step") {
        // The returned step is still inactive. It wakes in Run, or when a fixture activates it
        // earlier, so its fields must be set before then.
        auto object = MakeObject(name);
        object->SetActive(false);  // configured before it wakes, as a scene's step is
        return object->AddComponent<Step>();
    }
    template <class Step>
    long long Run(const Ref<Step>& step) {
        step->gameObject()->SetActive(true);
        // One host serves several runs in a test, so the old result is cleared first. Otherwise a
        // step that never ends would still look finished from the run before.
        host->finishedFrame = -1;
        host->StartCoroutine(host->AwaitRoutine(step->Execute()));
        return Frame();
    }
    // A gate whose output records what it is sent, in one list shared by the gates of a test.
    Ref<LogicGate> MakeGate(const std::string& name) {
        auto gate = MakeComponent<LogicGate>(name);
        auto receiver = gate->gameObject()->AddComponent<RecordingReceiverComponent>();
        gate->output = Ref<ISignalReceiver>(receiver.Get());
        receivers.push_back(receiver);
        return gate;
    }
    // Lists the indexes of gates that received anything, whatever the value. The result is in
    // creation order and says nothing about sending order, so tests that care about order must
    // look after each tick.
    std::vector<int> GatesSent() const {
        std::vector<int> sent;
        for (std::size_t i = 0; i < receivers.size(); ++i) {
            if (!receivers[i]->values.empty()) {
                sent.push_back(static_cast<int>(i));
            }
        }
        return sent;
    }

    std::vector<Ref<RecordingReceiverComponent>> receivers;
};

TEST_F(StepsTest, ObjectStepsActAndEndInTheFrameTheyStart) {
    auto shown = MakeObject("Shown");
    auto gone = MakeObject("Gone");
    auto doomed = MakeObject("Doomed");
    // Leaves a reference to a dead object, which is a different case from the empty reference also
    // put in the lists below. The steps have to pass over both.
    DestroyImmediate(gone);

    auto show = MakeStep<SetActiveStep>();
    show->Value = false;
    show->Objects = {shown, gone, Ref<GameObject>()};
    const long long start = Run(show);
    EXPECT_EQ(host->finishedFrame, start);
    EXPECT_FALSE(shown->activeSelf());

    auto destroy = MakeStep<DestroyObjectsStep>();
    destroy->Objects = {Ref<Object>(doomed.Get()), Ref<Object>(gone.Get()), Ref<Object>()};
    EXPECT_EQ(host->finishedFrame, Run(destroy));
    // The destruction is checked after a tick because it need not have taken effect when the
    // action ends.
    Tick();
    EXPECT_FALSE(doomed);
}

// Both steps wait one frame before acting, so the recorders and the post list are still empty
// right after Run.
TEST_F(StepsTest, SignalAndSoundStepsActOneFrameAfterTheyStart) {
    SoundBank::RegisterEvent("Step_Sound", 100);
    auto a = MakeGate("A");
    auto b = MakeGate("B");
    auto send = MakeStep<SendSignalStep>();
    send->Value = true;
    // The gates are listed in reverse of their creation, yet receivers[0] is still gate A.
    send->Gates = {b, a};
    auto post = MakeStep<PostSoundStep>("Poster");
    post->Sound = SoundEvent("Step_Sound");

    const long long start = Run(send);
    EXPECT_TRUE(GatesSent().empty());
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 1);
    EXPECT_EQ(receivers[0]->values, std::vector<bool>{true});
    EXPECT_EQ(receivers[1]->values, std::vector<bool>{true});

    // Drops earlier posts so that the single post expected below can only come from this step. It
    // must be posted on the step's own object.
    SoundTestView::ClearPosts();
    Run(post);
    EXPECT_TRUE(SoundTestView::Posts().empty());
    Tick();
    ASSERT_EQ(SoundTestView::Posts().size(), 1u);
    EXPECT_EQ(SoundTestView::Posts()[0].gameObject, post->gameObject());

    send->Gates = {a, Ref<LogicGate>()};
    log().Clear();
    Run(send);
    Tick();
    EXPECT_EQ(log().Count(LogType::Exception), 1) << "an empty gate entry is a content error";
}

// The timing adds up as 1 + 16 + 16: the first gate at start + 1, the second at start + 17 and the
// end at start + 33. The order is random, so the whole run is repeated with a new step.
TEST_F(StepsTest, RandomSignalsReachEveryGateOnceWithAPauseAfterEach) {
    for (int i = 0; i < 2; ++i) {
        // Makes the new pass's gates start again at index 0.
        receivers.clear();
        auto step = MakeStep<RandomSignalStep>();
        step->Value = true;
        step->Interval = 0.25f;
        step->Gates = {MakeGate("First"), MakeGate("Second")};
        const long long start = Run(step);
        Tick();
        EXPECT_EQ(GatesSent(), std::vector<int>{0}) << "with two gates the first of the list comes first";
        Tick(16);
        EXPECT_EQ(GatesSent(), (std::vector<int>{0, 1}));
        Tick(16);
        EXPECT_EQ(host->finishedFrame, start + 33) << "the last gate is followed by a pause too";
    }
}

TEST_F(StepsTest, RandomSignalPausesSurviveLongFramesAndAStartInsideAnUpdate) {
    auto step = MakeStep<RandomSignalStep>();
    step->Interval = 0.25f;
    step->Gates = {MakeGate("A"), MakeGate("B"), MakeGate("C")};
    step->gameObject()->SetActive(true);
    auto hook = MakeComponent<UpdateHook>("Hook");
    // Starting from an update means the action begins partway through a frame, before that frame's
    // coroutines are served. The one-frame wait must still last until the next frame.
    hook->action = [&] { host->StartCoroutine(host->AwaitRoutine(step->Execute())); };
    Tick();
    const long long start = Frame();
    Tick();  // the one-frame wait, then the first gate
    EXPECT_EQ(GatesSent().size(), 1u);
    EXPECT_NE(GatesSent().front(), 2) << "the last gate of the list is never first";
    // Each 0.3 s frame outlasts the 0.25 s interval once, so it releases one pause and no more.
    // The gates go out at start + 1, + 2 and + 3, and the pause after the last one ends at start +
    // 4.
    Tick(1, 0.3f);  // several fixed steps in one frame: one pause over, the second gate
    EXPECT_EQ(GatesSent().size(), 2u);
    Tick(1, 0.3f);
    Tick(1, 0.3f);
    EXPECT_EQ(GatesSent().size(), 3u);
    EXPECT_EQ(host->finishedFrame, start + 4);
}

// With no gate sent there is nothing to pause after: the 5 s interval would have been 320 frames.
TEST_F(StepsTest, RandomSignalWithoutGatesEndsAfterItsFirstFrame) {
    auto step = MakeStep<RandomSignalStep>();
    step->Interval = 5.0f;
    const long long start = Run(step);
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 1);
}

TEST_F(StepsTest, AVoiceLineStepPlaysBetweenItsDelaysAndMayWaitForTheLine) {
    auto silent = MakeStep<VoiceLineStep>();
    // A pre-delay of 64 frames that must not be waited for when there is no line to play.
    silent->PreDelay = 1.0f;
    long long start = Run(silent);
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 1) << "no line: ends after its first frame";

    auto step = MakeStep<VoiceLineStep>("Line");
    step->VoiceLine = shortLine;
    step->WaitForLine = true;
    step->PreDelay = 0.25f;
    step->PostDelay = 0.25f;
    start = Run(step);
    // The first frame plus the 16 frames of pre-delay make 17, so the line is still silent after
    // 16 ticks and plays on the next.
    Tick(16);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    Tick();
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    while (VoiceLinePlayer::IsPlaying()) {
        Tick();
    }
    const long long ended = Frame();
    Tick(16);
    EXPECT_FALSE(host->Finished());
    Tick();
    EXPECT_EQ(host->finishedFrame, ended + 17) << "one frame to see the end, then the pause";
    EXPECT_GT(ended, start);
}

// A refused line never plays, so waiting for it must not hang. The 18 ticks cover the 16 frames of
// pause and two more for the step's first frame and its look at the line.
TEST_F(StepsTest, AVoiceLineStepWaitingForARefusedLineEndsAfterItsPause) {
    auto step = MakeStep<VoiceLineStep>("Missing line");
    step->VoiceLine = SoundEvent("VO_NotInTheBank");
    step->WaitForLine = true;
    step->PostDelay = 0.25f;
    const long long start = Run(step);
    Tick(18);
    EXPECT_TRUE(host->Finished()) << "started " << start;
    EXPECT_TRUE(log().Contains(LogType::Warning, "post refused"));
}

TEST_F(StepsTest, APoseMarkerStepEndsWhenAnyMarkerCompletes) {
    auto first = MakeComponent<PoseMarker>("First");
    auto second = MakeComponent<PoseMarker>("Second");
    auto step = MakeStep<PoseMarkerStep>();
    // The empty entry must neither stop the subscription to the marker after it nor end the wait.
    step->Markers = {first, Ref<PoseMarker>(), second};
    const long long start = Run(step);
    Tick(3);
    EXPECT_FALSE(host->Finished());
    second->Completed.Raise();
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 4);

    // Without markers there is nothing that could complete, so the routine is simply left waiting
    // when the test ends.
    auto lonely = MakeStep<PoseMarkerStep>("Lonely");
    Run(lonely);
    Tick(10);
    EXPECT_FALSE(host->Finished()) << "no live marker: never ends";
}

TEST_F(StepsTest, ALockEventStepOnALockedBodyEndsAtOnceElseAtTheLock) {
    auto body = MakeComponent<LockableBody>("Body");
    auto step = MakeStep<LockEventStep>();
    step->Body = body;
    const long long start = Run(step);
    Tick(2);
    EXPECT_FALSE(host->Finished());
    // The event is raised by hand; it alone ends the wait, at the next tick.
    body->Locked.Raise(*body);
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 3);

    // A step without a body fails as its action starts, so the exception is in the log without a
    // tick.
    auto missing = MakeStep<LockEventStep>("Missing");
    log().Clear();
    Run(missing);
    EXPECT_EQ(log().Count(LogType::Exception), 1);
}

TEST_F(StepsTest, AWaitForActionStepEndsAtTheNextActionAndLeavesTheSource) {
    auto source = MakeComponent<ActionSource>("Source");
    // Raised before the step runs, to show that the step listens from its start and does not look
    // back.
    source->Raise();
    auto step = MakeStep<WaitForActionStep>();
    step->Source = source;
    const long long start = Run(step);
    Tick();
    EXPECT_FALSE(host->Finished()) << "an earlier action does not count";
    source->Raise();
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 2);
    // No subscriber may remain on the source once the step has ended, or later actions would still
    // reach it.
    EXPECT_EQ(source->Action.Count(), 0u);
}

class TagTriggerStepTest : public TagTriggerFixture<StepsTest> {
protected:
    Ref<WaitForTagTriggerStep> MakeTriggerStep(bool early) {
        auto step = MakeStep<WaitForTagTriggerStep>();
        step->Trigger = trigger;
        step->ListenEarly = early;
        // Woken here rather than in Run, because listening early depends on the step being awake
        // before its action starts. ListenEarly and Trigger must therefore be set before this
        // line.
        step->gameObject()->SetActive(true);
        return step;
    }
};

// The first entry comes while the step is awake but not running, and is ignored. The second, three
// ticks into the run, ends it at start + 4.
TEST_F(TagTriggerStepTest, WithoutListeningEarlyOnlyAnEntryAfterTheActionStartedCounts) {
    auto step = MakeTriggerStep(false);
    trigger->OnTriggerEnter(*player);
    const long long start = Run(step);
    Tick(3);
    EXPECT_FALSE(host->Finished());
    trigger->OnTriggerEnter(*player);
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 4);
}

// The entry is remembered for the five frames before the run, so the action only spends its first
// frame.
TEST_F(TagTriggerStepTest, ListeningEarlyAnEntryAtAnyEarlierMomentEndsItAfterItsFirstFrame) {
    auto step = MakeTriggerStep(true);
    trigger->OnTriggerEnter(*player);
    Tick(5);
    const long long start = Run(step);
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 1);
    EXPECT_TRUE(step->WasTriggered());
}

class ComponentLockStepTest : public StepsTest {
protected:
    ComponentLockStepTest() {
        respawner = MakeComponent<Respawner>("Respawner");
        step = MakeStep<ComponentLockEventStep>();
        step->Source = respawner;
        // The step has to be awake before a test spawns anything, since it learns its target from
        // the respawner's event.
        step->gameObject()->SetActive(true);
    }
    // Announces the body as the respawner would, by raising its event directly. The step's target
    // has changed by the time this returns.
    Ref<LockableBody> Spawn(const std::string& name) {
        auto body = MakeComponent<LockableBody>(name);
        respawner->Spawned.Raise(body->gameObject());
        return body;
    }

    Ref<Respawner> respawner;
    Ref<ComponentLockEventStep> step;
};

TEST_F(ComponentLockStepTest, WaitsForTheLockOfTheBodyLastSpawned) {
    auto first = Spawn("First");
    EXPECT_EQ(step->Target(), first->gameObject());
    const long long start = Run(step);
    Tick();
    first->Locked.Raise(*first);
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 2);
}

TEST_F(ComponentLockStepTest, ARespawnWhileWaitingMovesTheWaitToTheNewBody) {
    auto first = Spawn("First");
    Run(step);
    Tick();
    auto second = Spawn("Second");
    // The old body goes only after the new one was announced, while the step is still waiting. Its
    // removal must not end or break the wait, which now depends on the second body.
    DestroyImmediate(first->gameObject());
    Tick();
    second->Locked.Raise(*second);
    Tick();
    EXPECT_TRUE(host->Finished());
}

TEST_F(ComponentLockStepTest, NothingSpawnedOrNoLockableBodyIsAContentError) {
    log().Clear();
    Run(step);
    EXPECT_EQ(log().Count(LogType::Exception), 1);
    // A target without a lockable body fails in the same way as no target. The log is not cleared
    // in between, so the expected count rises to two.
    respawner->Spawned.Raise(MakeObject("Plain"));
    Run(step);
    EXPECT_EQ(log().Count(LogType::Exception), 2);
}

}  // namespace
}  // namespace corvane::testing
