/*
 * Runs a small level script end to end: a voice line, a prompt waiting for a button, then a signal
 * to a door. The fixture builds the steps as children of a checkpoint, whose activation runs them
 * one after another, and the test only starts that activation, ticks and presses the button.
 * Progress is read from the narrator, the menu stack and the recorder behind the door's gate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/menu/MenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/ScriptableObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "puzzle/prompts/PushButtonListener.h"
#include "puzzle/steps/PromptPageStep.h"
#include "puzzle/steps/SendSignalStep.h"
#include "puzzle/steps/VoiceLineStep.h"
#include "tests/puzzle/signals/RecordingReceiver.h"
#include "tests/puzzle/steps/StepFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A level script as a level would hold it: a narration line, then a prompt that waits for a button press,
// then a signal that opens a door. The nodes run one after another under a root node.
class StepTreeTest : public StepFixture {
protected:
    // The menu page, button and gate live outside the script object and are awake from the start,
    // since the steps only refer to them.
    StepTreeTest() {
        MakeComponent<MenuStack>("Menu Stack");
        page = ScriptableObject::CreateInstance<Menu>("Use Prompt");
        auto pageObject = MakeObject("Use Prompt Page");
        pageObject->AddComponent<RectTransform>();
        pageObject->AddComponent<CanvasGroup>();
        pageObject->AddComponent<MenuPage>()->Menu = page;
        button = MakeComponent<PushButton>("Button");
        door = MakeComponent<RecordingReceiverComponent>("Door");
        auto gate = MakeComponent<LogicGate>("Door Gate");
        gate->output = Ref<ISignalReceiver>(door.Get());

        auto scriptObject = MakeObject("Script");
        // Kept inactive while the children are added and filled in, so no step wakes with missing
        // fields. The children are created in the order in which they are to run.
        scriptObject->SetActive(false);
        root = scriptObject->AddComponent<Checkpoint>();
        auto line = MakeObject("Narration", scriptObject)->AddComponent<VoiceLineStep>();
        line->VoiceLine = shortLine;
        // Holds the script at this child until the line is over. Without it the prompt would not
        // be kept back until then.
        line->WaitForLine = true;
        auto promptObject = MakeObject("Prompt", scriptObject);
        auto condition = promptObject->AddComponent<PushButtonListener>();
        condition->Button = button;
        prompt = promptObject->AddComponent<PromptPageStep>();
        prompt->Condition = condition;
        prompt->Page = page;
        prompt->PostDelay = 0.0f;
        prompt->MinOpenSeconds = 0.5;
        auto open = MakeObject("Open Door", scriptObject)->AddComponent<SendSignalStep>();
        open->Value = true;
        open->Gates = {gate};
        scriptObject->SetActive(true);
        // Comes after the script object is active and before the test activates the checkpoint.
        root->Init(LevelStarted(0));
    }

    bool PageOpen() const {
        const auto& open = MenuStack::OpenMenus();
        return std::find(open.begin(), open.end(), page) != open.end();
    }

    Ref<Menu> page;
    Ref<PushButton> button;
    Ref<RecordingReceiverComponent> door;
    Ref<Checkpoint> root;
    Ref<PromptPageStep> prompt;
};

TEST_F(StepTreeTest, NarrationThenPromptThenTheDoorOpens) {
    root->StartCoroutine(root->Activate());
    // Gives the first step a few frames to reach its line, with a limit so that a script that
    // never speaks fails the assertion instead of looping forever.
    for (int i = 0; i < 10 && !VoiceLinePlayer::IsPlaying(); ++i) {
        Tick();
    }
    ASSERT_TRUE(VoiceLinePlayer::IsPlaying());
    EXPECT_FALSE(PageOpen());
    // The line takes 0.1 s of this half second, so the page has been up for at most 0.4 s when the
    // button is pressed. The five ticks after the press add about 0.08 s, which stays under the
    // 0.5 s minimum and keeps the page open and the door shut.
    TickSeconds(0.5f);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_TRUE(PageOpen()) << "the prompt follows the line";

    button->Press();
    Tick(5);
    EXPECT_TRUE(PageOpen()) << "up for its minimum time";
    EXPECT_TRUE(door->values.empty());
    // Takes the page well past its minimum, with time left for the close and for the signal step's
    // one-frame wait.
    TickSeconds(0.75f);
    EXPECT_FALSE(PageOpen());
    EXPECT_EQ(door->values, std::vector<bool>{true});
    EXPECT_TRUE(root->ChildrenDone);
}

}  // namespace
}  // namespace corvane::testing
