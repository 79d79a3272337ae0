/*
 * Follows a game start from GameBootstrap to a loaded scene, and then scene changes made through
 * assets and a trigger. The fixture registers a persistent scene that holds the loader and the
 * transition registry, plus two plain scenes to load. Loading runs over several frames, so a test
 * reads the current request while it is in progress and then ticks until the loader is idle. Log
 * lines are watched twice, in full through the fixture's log and after filtering through a sink of
 * its own.
 */
#include "foundation/scenes/GameBootstrap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/save/SaveManager.h"
#include "foundation/scenes/AddressableSceneAsset.h"
#include "foundation/scenes/AddressableSceneRequest.h"
#include "foundation/scenes/SceneLoadTrigger.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/TransitionRegistry.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/system/Application.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class GameBootstrapTest : public EngineFixture {
protected:
    GameBootstrapTest() {
        Application::SetPersistentDataPath(dataPath().string());
        // The loader is not placed in the game directly. It comes with this scene, so the scene
        // must be registered before a load is asked for.
        ContentCatalog::Current().AddScene(SceneLoader::kPersistentSceneKey, [](Scene) {
            auto services = GameObject::Create("Services");
            services->AddComponent<SceneLoader>();
            services->AddComponent<TransitionRegistry>();
        });
        ContentCatalog::Current().AddScene("Start", [](Scene) { GameObject::Create("Start root"); });
        ContentCatalog::Current().AddScene("Options", [](Scene) { GameObject::Create("Options root"); });
        // A filtered sink receives just the lines that pass the logger's filter, while log() also
        // counts those held back. The returned number is needed to remove the sink.
        printed_ = Debug::logger().AddSink([this](const LogEntry& entry) { printed.push_back(entry.message); },
                                           /*filtered=*/true);
    }
    // The sink captures this fixture, so it must be gone before the fixture is.
    ~GameBootstrapTest() override { Debug::logger().RemoveSink(printed_); }

    // The bound of 50 frames turns a load that hangs into a failure. The ASSERT ends this helper
    // alone, and the calling test runs on.
    void TickUntilIdle() {
        for (int i = 0; i < 50 && SceneLoader::IsLoading(); ++i) {
            Tick();
        }
        ASSERT_FALSE(SceneLoader::IsLoading());
    }

    // What passes the logger's filter, as the player prints it.
    std::vector<std::string> printed;

private:
    int printed_ = 0;
};

TEST_F(GameBootstrapTest, StartLogsTheBuildThenKeepsOnlyWarningsAndLoadsTheStartScene) {
    Application::SetIsDebugBuild(false);
    // The scene name must be set before the Tick, because that is the frame in which the bootstrap
    // starts the load.
    MakeComponent<GameBootstrap>("Bootstrap")->startScene = "Start";
    Tick();

    // The build line, then the first load's warning about the missing save file.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NE(printed[0].find("debug build: False"), std::string::npos) << printed[0];
    EXPECT_NE(printed[1].find(SaveManager::kFileName), std::string::npos) << printed[1];
    EXPECT_TRUE(SceneLoader::IsLoading());
    EXPECT_TRUE(SaveManager::Instance());
    auto request = std::dynamic_pointer_cast<AddressableSceneRequest>(SceneLoader::CurrentRequest());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Key(), "Start");
    // The bootstrap asks for its scene without a transition.
    EXPECT_FALSE(request->TransitionKey());

    TickUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    // The loader and the save file wrote information lines; none got through.
    EXPECT_GT(log().Count(LogType::Log), 3);
    // Still the same two lines as before the load, although more than three information lines were
    // logged.
    EXPECT_EQ(printed.size(), 2u);
}

TEST_F(GameBootstrapTest, SceneLoadAssetsAndTheTriggerHandTheirSceneToTheLoader) {
    auto fade = ScriptableObject::CreateInstance<TransitionKey>("fade");
    auto start = ScriptableObject::CreateInstance<AddressableSceneAsset>("start");
    start->scene = "Start";
    start->transitionKey = fade;
    auto options = ScriptableObject::CreateInstance<AddressableSceneAsset>("options");
    options->scene = "Options";
    options->transitionKey = ScriptableObject::CreateInstance<TransitionKey>("gone");
    // The asset now refers to a transition key that no longer exists.
    DestroyImmediate(options->transitionKey);

    auto trigger = MakeComponent<SceneLoadTrigger>("Buttons");
    trigger->first = start;
    trigger->second = options;

    trigger->LoadFirst();
    // Read before ticking, while the load is still in progress.
    auto request = SceneLoader::CurrentRequest();
    EXPECT_EQ(request->Key(), "Start");
    EXPECT_EQ(request->TransitionKey(), fade);
    TickUntilIdle();

    trigger->LoadSecond();
    // The variable still holds the first request, so it has to be fetched again.
    request = SceneLoader::CurrentRequest();
    EXPECT_EQ(request->Key(), "Options");
    // The destroyed key reaches the request as an empty one, and the scene loads all the same.
    EXPECT_TRUE(request->TransitionKey().IsEmpty());
    TickUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Options");
    // The new scene replaces the earlier one, which is unloaded and not kept beside it.
    EXPECT_FALSE(SceneManager::GetSceneByName("Start").IsValid());

    trigger->second = nullptr;
    // A trigger without an asset throws at the call, before any load begins.
    EXPECT_THROW(trigger->LoadSecond(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
