/*
 * Checks the demo's start: the boot scene is active first, one tick writes a save file, and the
 * start scene then takes over while the fader still covers it. The test reads the state at fixed
 * times, so its expectations depend on the length of the load and the fade.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/core/CoroutineHost.h"
#include "foundation/save/SaveManager.h"
#include "foundation/scenes/CanvasFader.h"
#include "foundation/scenes/SceneLoader.h"
#include "host/demo/DemoContent.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"
#include "platform/system/Application.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class DemoStartupTest : public EngineFixture {
protected:
    DemoStartupTest() { Application::SetPersistentDataPath(dataPath().string()); }
};

TEST_F(DemoStartupTest, StartsFromTheBootSceneIntoTheStartSceneBehindTheFader) {
    demo::BuildDemoContent(engine());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kBootScene);
    Tick();
    EXPECT_TRUE(std::filesystem::exists(dataPath() / SaveManager::kFileName));

    TickSeconds(0.5f);
    // The persistent scene stays loaded beside the start scene, which is the active one.
    const Scene persistent = SceneManager::GetSceneByName(SceneLoader::kPersistentSceneKey);
    ASSERT_TRUE(persistent.isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), demo::kStartScene);
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_TRUE(CoroutineHost::HasInstance());
    auto cover = engine().FindObjectOfType<CanvasFader>();
    ASSERT_TRUE(cover);
    EXPECT_GT(cover->coverGroup->alpha(), 0.0f);

    // The cover is still partly opaque after the first half second and must be fully clear one
    // second later.
    TickSeconds(1.0f);
    EXPECT_EQ(cover->coverGroup->alpha(), 0.0f);
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
    // Only the first start's missing save file warns.
    EXPECT_EQ(log().Count(LogType::Warning), 1);
}

}  // namespace
}  // namespace corvane::testing
