#include "puzzle/steps/LevelNarrationStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/levels/Chapter.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelDatabase.h"
#include "foundation/levels/LevelDefinition.h"
#include "foundation/save/SaveManager.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/Animator.h"
#include "platform/sound/SoundTestView.h"
#include "tests/puzzle/steps/StepFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Three levels, the middle one the frontier of a fresh save with level 1 unlocked; levels 0 and 1 have a
// narration line, level 2 none.
class LevelNarrationStepTest : public StepFixture {
protected:
    LevelNarrationStepTest() {
        SoundBank::RegisterEvent("Feedback_On", 10);
        SoundBank::RegisterEvent("Feedback_Off", 10);
        std::vector<Ref<LevelDefinition>> levels;
        for (int i = 0; i < 3; ++i) {
            auto level = ScriptableObject::CreateInstance<LevelDefinition>("Level " + std::to_string(i));
            level->scene = "Level" + std::to_string(i);
            if (i < 2) {
                level->narrationLine = shortLine;
            }
            levels.push_back(level);
        }
        auto chapter = ScriptableObject::CreateInstance<Chapter>("Chapter");
        chapter->levels = levels;
        auto database = ScriptableObject::CreateInstance<LevelDatabase>("Levels");
        database->chapters = {chapter};
        MakeComponent<LevelApi>("Services")->database = database;
        SaveManager::LoadOrCreate();
        SaveManager::Instance()->SetHighestUnlockedLevel(1);

        auto feedbackObject = MakeObject("Feedback");
        feedback = feedbackObject->AddComponent<FeedbackToggle>();
        feedback->StayOn = false;
        feedback->Animator = feedbackObject->AddComponent<Animator>();
        feedback->Target = MakeObject("Lamp");
        feedback->OnEvent = SoundEvent("Feedback_On");
        feedback->OffEvent = SoundEvent("Feedback_Off");
        Tick();  // the toggle starts off
    }

    // Starts the level's narration step as the level script would, and ticks until the step has ended.
    Ref<LevelNarrationStep> Play(int levelIndex) {
        auto step = MakeComponent<LevelNarrationStep>("Narration");
        step->Feedback = feedback;
        step->Init(LevelStarted(levelIndex));
        host->finishedFrame = -1;
        host->StartCoroutine(host->AwaitRoutine(step->Execute()));
        return step;
    }
    // Frames until the feedback came on, while ticking until the step ends; -1 when it never came on.
    int FramesUntilFeedback() {
        int onAt = -1;
        for (int frame = 1; frame <= 64 && !host->Finished(); ++frame) {
            Tick();
            if (onAt < 0 && LampOn()) {
                onAt = frame;
            }
        }
        return onAt;
    }
    bool LampOn() const { return feedback->Target->activeSelf(); }
    static bool Flag() { return SaveManager::Instance()->LevelStepFlag(); }

    Ref<FeedbackToggle> feedback;
};

TEST_F(LevelNarrationStepTest, TheFrontierLevelTurnsItsFeedbackOnAfterTheLineAndNotesItHeard) {
    auto step = Play(1);
    EXPECT_FALSE(step->Heard());
    const int onAt = FramesUntilFeedback();
    EXPECT_GT(onAt, 5) << "only once the line has ended";
    EXPECT_TRUE(Flag());

    feedback->TurnOff();
    auto again = Play(1);  // a restart of the level now counts as heard
    EXPECT_TRUE(again->Heard());
    EXPECT_EQ(FramesUntilFeedback(), 1);
    EXPECT_EQ(SoundTestView::Posts().back().eventName, "VO_Short") << "a heard narration still plays";
}

TEST_F(LevelNarrationStepTest, OtherLevelsAndUnlockedSavesCountAsHeardFromTheFirstFrame) {
    auto earlier = Play(0);
    EXPECT_TRUE(earlier->Heard());
    EXPECT_EQ(FramesUntilFeedback(), 1);
    EXPECT_FALSE(Flag());

    feedback->TurnOff();
    SaveManager::Instance()->SetAllLevelsUnlocked(true);
    EXPECT_TRUE(Play(1)->Heard());
    EXPECT_EQ(FramesUntilFeedback(), 1);
}

TEST_F(LevelNarrationStepTest, ALevelWithoutALineOnlyTurnsTheFeedbackOn) {
    Play(2);
    EXPECT_EQ(FramesUntilFeedback(), 1);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
}

TEST_F(LevelNarrationStepTest, SkippingTheNarrationStopsTheLineAndNotesItHeard) {
    auto step = Play(1);
    Tick(2);
    ASSERT_TRUE(VoiceLinePlayer::IsPlaying());
    step->SkipNarration();
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_TRUE(LampOn());
    EXPECT_TRUE(Flag());
}

// The moment after the menu deleted the save: no save manager until a new one is made.
TEST_F(LevelNarrationStepTest, WithoutASaveTheFlagsCountAsUnsetAndNothingIsWritten) {
    SaveManager::Instance()->DeleteSave();
    ASSERT_FALSE(SaveManager::Instance());
    auto frontier = Play(0);  // a fresh save's frontier is the first level
    EXPECT_FALSE(frontier->Heard());
    EXPECT_GT(FramesUntilFeedback(), 5);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    EXPECT_FALSE(SaveManager::Instance());
}

}  // namespace
}  // namespace corvane::testing
