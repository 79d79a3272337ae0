/*
 * Drives one prompt step through a real menu stack and checks when its page opens, when it closes
 * and when the action ends. Each test starts the action with Run, which lets the fixture's host
 * note the finishing frame, then advances frames by hand and flips the fake condition or
 * interferes with the page. Opens and closes are queued in the stack and take effect on later
 * ticks, so tests tick before they look at the page. Frame arithmetic rests on a default tick of
 * 1/64 s, so 0.25 s is 16 ticks.
 */
#include "puzzle/steps/PromptPageStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/menu/MenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/ScriptableObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/puzzle/steps/StepFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A condition the test switches by hand. The two counters show that the step begins it and ends it
// exactly once, whichever way the prompt finishes.
class FakeCondition : public PromptCondition {
public:
    bool done = false;
    int begun = 0;
    int ended = 0;

    bool IsDone() const override { return done; }
    void Begin() override { ++begun; }
    void End() override { ++ended; }
};

// A menu stack with the prompt's page and another page, and a prompt step with a 1 s minimum open time.
class PromptPageStepTest : public StepFixture {
protected:
    // The step is configured before its action runs. The 0.5 s post delay is 32 frames and the 1 s
    // minimum is 64, far apart from the few frames the tests allow when neither should apply.
    PromptPageStepTest() {
        MakeComponent<MenuStack>("Menu Stack");
        prompt = MakePage("Prompt");
        other = MakePage("Other");
        condition = MakeComponent<FakeCondition>("Condition");
        step = MakeComponent<PromptPageStep>("Prompt Step");
        step->Condition = condition;
        step->Page = prompt;
        step->PostDelay = 0.5f;
        step->MinOpenSeconds = 1.0;
        Tick();  // the pages start
    }

    // The menu asset is the key the stack is asked about, and the page component is what shows it.
    // The page gets its menu after it is added but before its first tick, so callers must tick
    // once before opening it.
    Ref<Menu> MakePage(const std::string& name) {
        auto menu = ScriptableObject::CreateInstance<Menu>(name);
        auto object = MakeObject(name + " Page");
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasGroup>();
        object->AddComponent<MenuPage>()->Menu = menu;
        return menu;
    }
    static bool IsOpen(const Ref<Menu>& menu) {
        const auto& open = MenuStack::OpenMenus();
        return std::find(open.begin(), open.end(), menu) != open.end();
    }
    // Starts the action and returns the current frame, which tests use as the zero point for
    // finishedFrame. Nothing is ticked here, so what the action does up to its first wait has
    // already happened on return.
    long long Run() {
        host->StartCoroutine(host->AwaitRoutine(step->Execute()));
        return Frame();
    }
    // Ticks until the page is open (at most a second); false when it never opened.
    bool TickUntilOpen() {
        for (int i = 0; i < 64 && !IsOpen(prompt); ++i) {
            Tick();
        }
        return IsOpen(prompt);
    }

    Ref<Menu> prompt;
    Ref<Menu> other;
    Ref<FakeCondition> condition;
    Ref<PromptPageStep> step;
};

// The endless line would never finish by itself, so only the condition can end this run. Ending at
// start + 3, two ticks plus one, leaves no room for the 32 frames of post delay. The five further
// ticks would reveal an open that had merely been queued.
TEST_F(PromptPageStepTest, AConditionMetDuringTheLineSkipsThePauseAndThePage) {
    step->VoiceLine = endlessLine;
    EventRecorder<> reached(step->PromptReached);
    const long long start = Run();
    Tick(2);
    EXPECT_EQ(condition->begun, 1);
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    condition->done = true;
    Tick();
    EXPECT_EQ(host->finishedFrame, start + 3) << "no post delay";
    EXPECT_EQ(reached.Count(), 1u);
    EXPECT_EQ(condition->ended, 1);
    Tick(5);
    EXPECT_FALSE(IsOpen(prompt));
}

// With the time scale at zero only real time advances. Ten ticks plus the request frame make 11/64
// s, and the next 51 ticks bring it to 62/64 s, just short of the minimum. Another 0.1 s, over six
// frames, passes 1 s and lets the already met condition end the step.
TEST_F(PromptPageStepTest, ThePageStaysUpUntilTheConditionAndAtLeastTheMinimumRealTimeEvenWhilePaused) {
    Run();
    ASSERT_TRUE(TickUntilOpen());
    Time::SetTimeScale(0.0f);
    Tick(10);
    condition->done = true;
    const float openedFor = 11.0f / 64.0f;  // counted from the request, a frame before the page opened
    TickSeconds(1.0f - openedFor - 2.0f / 64.0f);
    EXPECT_TRUE(IsOpen(prompt));
    EXPECT_FALSE(host->Finished());
    TickSeconds(0.1f);
    EXPECT_TRUE(host->Finished());
    EXPECT_EQ(condition->ended, 1);
    Tick(3);
    EXPECT_FALSE(IsOpen(prompt));
}

// After the short tick and two long ones about 0.63 s have passed since the request, which is
// under the minimum. Two more long frames bring it to about 1.23 s, and the step has to be
// finished without needing an extra frame.
TEST_F(PromptPageStepTest, ALongFrameEndsTheMinimumOpenTimeInThatFrame) {
    Run();
    ASSERT_TRUE(TickUntilOpen());
    condition->done = true;
    Tick();
    Tick(1, 0.3f);
    Tick(1, 0.3f);
    EXPECT_FALSE(host->Finished());
    Tick(1, 0.3f);
    Tick(1, 0.3f);
    EXPECT_TRUE(host->Finished());
}

TEST_F(PromptPageStepTest, APageClosedByOthersReopensAndTheMinimumCountsFromTheReopening) {
    Run();
    ASSERT_TRUE(TickUntilOpen());
    // Two seconds already exceed the minimum, so a count kept from the first opening would let the
    // step end at once after the reopening. Counted afresh, 0.75 s is too short and 1.25 s is
    // enough.
    TickSeconds(2.0f);
    MenuStack::Close(prompt);
    for (int i = 0; i < 10 && IsOpen(prompt); ++i) {
        Tick();
    }
    ASSERT_FALSE(IsOpen(prompt));
    ASSERT_TRUE(TickUntilOpen()) << "opened again";
    condition->done = true;
    TickSeconds(0.75f);
    EXPECT_FALSE(host->Finished()) << "a second since the reopening has not passed yet";
    TickSeconds(0.5f);
    EXPECT_TRUE(host->Finished());
}

// Close ends the condition and raises PromptReached synchronously, before any tick. The count is
// then two, against one when the condition alone ends the run. The ten ticks afterwards let the
// waiting routine notice the end, which must neither end the condition again nor ask for the page.
TEST_F(PromptPageStepTest, ClosingThePromptEndsTheActionWithoutReopeningThePage) {
    EventRecorder<> reached(step->PromptReached);
    Run();
    ASSERT_TRUE(TickUntilOpen());
    step->Close();
    EXPECT_EQ(reached.Count(), 2u);
    EXPECT_EQ(condition->ended, 1);
    Tick(10);
    EXPECT_TRUE(host->Finished());
    EXPECT_FALSE(IsOpen(prompt));
    EXPECT_EQ(condition->ended, 1) << "not ended a second time";
}

TEST_F(PromptPageStepTest, AnOpenStillQueuedWhenTheConditionIsMetIsClosedAfterIt) {
    // Two commands ahead of the step's open: it runs two frames late.
    MenuStack::Open(other);
    MenuStack::Close(other);
    Run();
    Tick();  // the step asks for the page
    condition->done = true;
    // Tracks whether the page was ever up, since the final closed check would also pass if the
    // queued open had been lost. The 128 ticks are 2 s, enough for the delayed open, the 1 s
    // minimum and the close.
    bool seenOpen = false;
    for (int i = 0; i < 64 * 2; ++i) {
        Tick();
        seenOpen = seenOpen || IsOpen(prompt);
    }
    EXPECT_TRUE(seenOpen);
    EXPECT_TRUE(host->Finished());
    EXPECT_FALSE(IsOpen(prompt)) << "nobody would close it otherwise";
}

// The step's open waits behind four other commands when the prompt is dismissed (while the page is awaited, or
// in the minimum-open wait) or the step goes: the page may still come up, but is closed right after.
TEST_F(PromptPageStepTest, AnEndBeforeTheQueuedOpenRanLeavesNoPageUp) {
    enum class Ending { CloseWhileAwaited, CloseInTheMinimumWait, StepDestroyed };
    for (const Ending ending : {Ending::CloseWhileAwaited, Ending::CloseInTheMinimumWait, Ending::StepDestroyed}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // The fake condition is shared by all three passes, and the middle one leaves it met.
        condition->done = false;
        for (int i = 0; i < 2; ++i) {
            MenuStack::Open(other);
            MenuStack::Close(other);
        }
        Run();
        Tick(2);  // the step asks for the page
        ASSERT_FALSE(IsOpen(prompt));
        if (ending == Ending::CloseInTheMinimumWait) {
            condition->done = true;
            Tick();
            ASSERT_FALSE(host->Finished()) << "in the minimum-open wait";
            ASSERT_FALSE(IsOpen(prompt));
        }
        if (ending == Ending::StepDestroyed) {
            Destroy(step->gameObject());
        } else {
            step->Close();
        }
        Tick(64 * 2);
        EXPECT_FALSE(IsOpen(prompt)) << "nobody would close it otherwise";
        EXPECT_TRUE(log().Messages(LogType::Error).empty()) << ::testing::PrintToString(log().Messages(LogType::Error));
        if (ending != Ending::StepDestroyed) {
            EXPECT_TRUE(host->Finished());
        }

        // The next pass needs a new step, because this one has ended or been destroyed, and a new
        // host, because finishedFrame keeps its value once set and would make the next run look
        // finished from the start.
        step = MakeComponent<PromptPageStep>("Prompt Step");
        step->Condition = condition;
        step->Page = prompt;
        step->MinOpenSeconds = 1.0;
        host = MakeComponent<RoutineHost>("Host");
    }
}

// The minimum open time does not hold back a page the step did not open: the run ends four frames
// after it started, 1/16 s against the 1 s minimum. The step still closes that page once the
// condition is met.
TEST_F(PromptPageStepTest, APageOpenedByOthersBeforeTheStepClosesAsSoonAsTheConditionIsMet) {
    MenuStack::Open(prompt);
    ASSERT_TRUE(TickUntilOpen());
    Run();
    Tick(3);
    condition->done = true;
    Tick();
    EXPECT_TRUE(host->Finished());
    Tick(3);
    EXPECT_FALSE(IsOpen(prompt));
}

TEST_F(PromptPageStepTest, WithoutOpeningDuringTheLineThePageWaitsForTheLineToEnd) {
    step->VoiceLine = shortLine;
    step->OpenDuringVoiceLine = false;
    step->WaitForWholeLine = true;
    step->PostDelay = 0.0f;
    Run();
    while (!VoiceLinePlayer::IsPlaying()) {
        Tick();
    }
    // The step's own line lasts 100 ms, while the 20 ticks below are about 0.31 s. A step that
    // timed only its own line would have opened the page by then, so the test shows it waits until
    // no line is playing.
    VoiceLinePlayer::Play(&endlessLine);  // another line keeps the narrator busy
    Tick(20);
    EXPECT_FALSE(IsOpen(prompt));
    VoiceLinePlayer::Stop();
    EXPECT_TRUE(TickUntilOpen());
}

// A level left mid-prompt takes the step and its page in one destroy pass, in either order: the page's own
// teardown unlists it, and no close is queued for a page that is gone.
TEST_F(PromptPageStepTest, AStepLeavingWithItsPageQueuesNoCloseForIt) {
    for (const bool pageFirst : {true, false}) {
        SCOPED_TRACE(pageFirst ? "page first" : "step first");
        condition->done = false;
        Run();
        ASSERT_TRUE(TickUntilOpen());
        // Looked up before anything is destroyed, because the stack stops listing the page once it
        // is torn down.
        const Ref<GameObject> page = MenuStack::RegisteredPage(prompt)->gameObject();
        if (pageFirst) {
            Destroy(page);
            Destroy(step->gameObject());
        } else {
            Destroy(step->gameObject());
            Destroy(page);
        }
        Tick(3);
        EXPECT_FALSE(IsOpen(prompt));
        EXPECT_TRUE(log().Messages(LogType::Error).empty()) << ::testing::PrintToString(log().Messages(LogType::Error));

        // Both objects died in this pass, so the other order needs a new page and step, and a tick
        // for the page to start.
        prompt = MakePage("Prompt");
        step = MakeComponent<PromptPageStep>("Prompt Step");
        step->Condition = condition;
        step->Page = prompt;
        Tick();
    }
}

TEST_F(PromptPageStepTest, AStepDestroyedMidPromptTakesItsPageDown) {
    Run();
    ASSERT_TRUE(TickUntilOpen());
    Destroy(step->gameObject());
    Tick(3);
    EXPECT_FALSE(IsOpen(prompt));

    // A page that someone else opened is left alone.
    MenuStack::Open(prompt);
    ASSERT_TRUE(TickUntilOpen());
    // This step never runs its action, so it has not asked for the page. Sharing the same menu
    // must not be enough for its destruction to close it.
    auto bystander = MakeComponent<PromptPageStep>("Bystander");
    bystander->Page = prompt;
    Destroy(bystander->gameObject());
    Tick(3);
    EXPECT_TRUE(IsOpen(prompt));
}

}  // namespace
}  // namespace corvane::testing
