#include "host/demo/DemoLevels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/save/SaveManager.h"
#include "host/demo/DemoContent.h"
#include "platform/content/SceneManager.h"
#include "platform/system/Application.h"
#include "platform/system/Cursor.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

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

    std::map<int, std::string> names;
    std::vector<std::string> scenes;
};

TEST_F(DemoLevelsTest, TheStartSceneLeadsThroughTheLoadingSceneIntoTheFirstLevelAndOnToTheSecond) {
    demo::BuildDemoContent(engine());
    scenes.clear();
    TickSeconds(10.0f);

    EXPECT_EQ(scenes,
              (std::vector<std::string>{"loaded Persistent", "loaded Start", "unloaded Start", "loaded LevelBase",
                                        "loaded LoadingScene", "loaded Level1", "unloaded LoadingScene",
                                        // The base scene goes with the first level and comes back with the second.
                                        "unloaded Level1", "unloaded LevelBase", "loaded LevelBase", "loaded Level2"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kSecondLevelScene);
    EXPECT_EQ(LevelApi::LevelCount(), 2);
    EXPECT_EQ(SaveManager::Instance()->HighestUnlockedLevel(), 1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
