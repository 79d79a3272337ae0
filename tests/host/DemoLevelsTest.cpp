#include "host/demo/DemoLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/audio/AudioHost.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/save/SaveManager.h"
#include "host/demo/DemoContent.h"
#include "platform/content/SceneManager.h"
#include "platform/sound/SoundTestView.h"
#include "platform/store/StoreTestView.h"
#include "platform/system/Application.h"
#include "platform/system/Cursor.h"
#include "player/camera/CameraLook.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class DemoLevelsTest : public EngineFixture {
protected:
    DemoLevelsTest() {
        Application::SetPersistentDataPath(dataPath().string());
        SceneManager::sceneLoaded.Add(this, [this](Scene scene, LoadSceneMode) {
            names[scene.handle()] = scene.name();
            scenes.push_back("loaded " + scene.name());
        });
        SceneManager::sceneUnloaded.Add(this,
                                        [this](Scene scene) { scenes.push_back("unloaded " + names[scene.handle()]); });
    }
    ~DemoLevelsTest() override {
        SceneManager::sceneLoaded.Remove(this);
        SceneManager::sceneUnloaded.Remove(this);
    }

    // The information lines of the demo's own narration, the exchange and the checkpoints, in order.
    Lines Story() {
        Lines story;
        for (const std::string& line : log().Messages(LogType::Log)) {
            for (const char* prefix : {"[Demo] ", "[Exchange] ", "[Checkpoint] Checkpoint reached"}) {
                if (line.starts_with(prefix)) {
                    story.push_back(line);
                }
            }
        }
        return story;
    }

    std::map<int, std::string> names;
    std::vector<std::string> scenes;
};

TEST_F(DemoLevelsTest, TheScriptedPlayerWalksThroughTheLoadingSceneExchangesCarriesAndLeavesForTheSecondLevel) {
    demo::BuildDemoContent(engine());
    scenes.clear();
    TickSeconds(12.0f);

    EXPECT_EQ(scenes, (Lines{"loaded Persistent", "loaded Start", "unloaded Start", "loaded LevelBase",
                             "loaded LoadingScene", "loaded Level1", "unloaded LoadingScene",
                             // The base scene goes with the first level and comes back with the second.
                             "unloaded Level1", "unloaded LevelBase", "loaded LevelBase", "loaded Level2"}));
    // The first level's part of the route; the chapter goes on in the second level.
    Lines story = Story();
    const auto arrived = std::find(story.begin(), story.end(), "[Demo] arrived in the second level");
    ASSERT_NE(arrived, story.end());
    story.erase(arrived + 1, story.end());
    EXPECT_EQ(
        story,
        (Lines{"[Demo] LoadingScene: the player spawned at (0.0, 1.0, 0.0)",
               "[Demo] walking through the loading scene's door",
               "[Demo] Level1: the player spawned at (0.0, 1.0, 0.0)", "[Demo] exchanging places with the pillar ahead",
               "[Exchange] Queued 'Player(Clone)' and 'Pillar'.", "[Exchange] Starting 'Player(Clone)' and 'Pillar'.",
               "[Demo] turning to the crate in the zone", "[Demo] marking the crate in the selection zone",
               "[Demo] turning to the barrel", "[Demo] marking the barrel: the two trade places",
               "[Exchange] Queued 'Marked Crate' and 'Barrel'.", "[Exchange] Starting 'Marked Crate' and 'Barrel'.",
               "[Demo] picking up the crate on the pedestal", "[Demo] carrying the crate",
               "[Demo] stepping around the pedestal and on into the exit",
               "[Demo] Level2: the player spawned at (0.0, 1.0, 0.0)", "[Demo] arrived in the second level"}));
    EXPECT_TRUE(log().Contains(LogType::Log,
                               "[Checkpoint] Checkpoint reached: Entrance Checkpoint "
                               "(id 7e5a3c1f-4b21-8f6d-90a2-b4c6d8eafc0e)"));

    // The door and the exit played their sounds; the exit rewarded the carried crate and saved the unlock.
    Lines sounds;
    for (const SoundPost& post : SoundTestView::Posts()) {
        if (post.eventName == "Play_Loading_Door" || post.eventName == "Play_Level_Exit") {
            sounds.push_back(post.eventName);
        }
    }
    EXPECT_EQ(sounds, (Lines{"Play_Loading_Door", "Play_Level_Exit"}));
    EXPECT_EQ(StoreTestView::Achievements(), (Lines{"ACH_CARRIED_OUT", "ACH_LEVEL_1"}));
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 1);
    // The second level's script went on past its checkpoint and set the music.
    ASSERT_TRUE(LevelApi::CheckpointState());
    EXPECT_TRUE(LevelApi::CheckpointState()->Value.has_value());
    EXPECT_EQ(SoundTestView::Switch("Music", AudioHost::Instance()->gameObject()), "Calm");

    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kSecondLevelScene);
    // The level's camera look keeps the cursor locked; the load's own lock is gone.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    engine().FindObjectOfType<CameraLook>()->SetEnabled(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
    // Only the first start's missing save file warns.
    EXPECT_EQ(log().Count(LogType::Warning), 1);
}

}  // namespace
}  // namespace corvane::testing
