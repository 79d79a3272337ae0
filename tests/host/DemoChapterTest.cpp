#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/store/Achievement.h"
#include "host/demo/DemoContent.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/store/StoreTestView.h"
#include "platform/system/Application.h"
#include "player/health/PlayerHealth.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

constexpr int kMostFrames = 6000;

// The demo as corvane-play runs it by default: the menu's and the route's scripted input, frames of 1/60 s
// until the route ends the run.
class DemoChapterTest : public EngineFixture {
protected:
    DemoChapterTest() {
        Application::SetPersistentDataPath(dataPath().string());
        died_ = PlayerHealth::Died.Subscribe([this](DeathCause cause) { deaths.push_back(cause); });
    }

    void PlayToTheEnd() {
        demo::BuildDemoContent(engine());
        for (int frame = 0; frame < kMostFrames && !Application::quitRequested(); ++frame) {
            Tick();
        }
    }

    // The story lines as corvane-play prints them, without their prefixes' context.
    Lines Story() {
        Lines story;
        for (const std::string& line : log().Messages(LogType::Log)) {
            if (line.starts_with("[Demo] ") || line.starts_with("[CheckpointSpawn] Resuming") ||
                line.starts_with("[Narrator] ")) {
                story.push_back(line);
            }
        }
        return story;
    }

    // The position of the first line that starts with `text`, or the end.
    static std::ptrdiff_t Find(const Lines& lines, const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(text); }) -
               lines.begin();
    }

    std::string SaveFile() const {
        std::ifstream file(dataPath() / "save.json");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    int Errors() { return log().Count(LogType::Error) + log().Count(LogType::Exception); }

    std::vector<DeathCause> deaths;

private:
    Subscription died_;
};

TEST_F(DemoChapterTest, TheRoutePlaysTheChapterFromTheMainMenuThroughItsThreeLevelsToTheEnd) {
    PlayToTheEnd();

    ASSERT_TRUE(Application::quitRequested()) << "the route ended the run within " << kMostFrames << " frames";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kStartScene) << "back on the main menu";
    const Lines story = Story();
    EXPECT_EQ(story.back(), "[Demo] back on the main menu: the chapter is complete");

    // Every level completed, each through its exit.
    EXPECT_EQ(StoreTestView::Achievements(), (Lines{"ACH_CARRIED_OUT", "ACH_LEVEL_1", "ACH_LEVEL_2", "ACH_CHAPTER_1"}));
    EXPECT_NE(SaveFile().find("\"highestUnlockedLevel\":2"), std::string::npos) << SaveFile();

    // The first level's prompt, with its line and subtitles, stayed until the exchange.
    EXPECT_LT(Find(story, "[Narrator] VO_Exchange_Prompt"), Find(story, "[Demo] exchanging places with the pillar"));
    EXPECT_TRUE(log().Contains(LogType::Log, "[Subtitles] Aim at the pillar and fire."));
    EXPECT_TRUE(log().Contains(LogType::Log, "[Checkpoint] Finished Exchange Prompt Step"));

    // The crate in the selection zone, marked with the barrel, traded places with it.
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchange] Starting 'Marked Crate' and 'Barrel'."));

    // The second level: the button woke the narrator, and the gate opened the door once the charge broke the
    // seal.
    EXPECT_LT(Find(story, "[Demo] pressing the door button"), Find(story, "[Narrator] VO_Door_Hint"));
    EXPECT_LT(Find(story, "[Demo] the charge broke the seal wall"),
              Find(story, "[Demo] the gate opens the door and lights its lamp"));
    EXPECT_LT(Find(story, "[Demo] the gate opens the door and lights its lamp"), Find(story, "[Demo] Level3"));
    EXPECT_TRUE(log().Contains(LogType::Log, "[Subtitles] A button and a broken seal."));

    // The third level: the script's warning, one death by the sentry, its narration and slow motion, then the restart
    // at the checkpoint by the wall.
    EXPECT_EQ(deaths, (std::vector<DeathCause>{DeathCause::Sensor}));
    EXPECT_LT(Find(story, "[Narrator] VO_Sentry_Warning"), Find(story, "[Demo] walking straight at the sentry"));
    const auto died = Find(story, "[Demo] the player died, killed by a sensor");
    const auto narrated = Find(story, "[Narrator] VO_Death_Sensor");
    const auto slowed = Find(story, "[Demo] time runs at 0.05 of its speed");
    const auto resumed = Find(story, "[CheckpointSpawn] Resuming at checkpoint: Sentry Checkpoint");
    const auto atCheckpoint = Find(story, "[Demo] back at the checkpoint, by the wall");
    const auto end = static_cast<std::ptrdiff_t>(story.size());
    EXPECT_LT(died, narrated);
    EXPECT_LT(narrated, end);
    EXPECT_LT(died, slowed);
    EXPECT_LT(slowed, resumed);
    EXPECT_LT(resumed, atCheckpoint);
    EXPECT_LT(atCheckpoint, end);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the restart gave the game its speed back";

    EXPECT_EQ(Errors(), 0);
    EXPECT_EQ(log().Count(LogType::Warning), 1) << "only the first start's missing save file warns";
}

TEST_F(DemoChapterTest, ASecondRunContinuesFromTheSave) {
    {
        std::ofstream save(dataPath() / "save.json");
        save << R"({"highestUnlockedLevel":2,"allLevelsUnlocked":false,"levelStepFlag":false,)"
                R"("introNarrationPlayed":false,"valueKeys":[],"values":[]})";
    }
    PlayToTheEnd();

    ASSERT_TRUE(Application::quitRequested());
    const Lines story = Story();
    EXPECT_EQ(Find(story, "[Demo] Level1"), static_cast<std::ptrdiff_t>(story.size())) << "the first level is done";
    EXPECT_EQ(story.front(), "[Demo] Level3: the player spawned at (0.0, 1.0, 0.0)");
    EXPECT_EQ(story.back(), "[Demo] back on the main menu: the chapter is complete");
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(DemoChapterTest, WithoutScriptedInputTheGameWaitsOnItsMainMenu) {
    demo::BuildDemoContent(engine(), /*scriptedInput=*/false);
    TickSeconds(10.0f);

    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kStartScene);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace corvane::testing
