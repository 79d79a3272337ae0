/*
 * Drives level scene requests through SceneLoader and compares the journal with the expected lines
 * in their exact order, so an extra, missing or misplaced scene step fails the test. A direct
 * request runs in one go from "out" to "in"; one behind the loading scene stops after its "ready"
 * line until Activate is called, then runs a second round. The later tests cover what happens to
 * the scenes when another load takes over, when shared scenes are already present, and when the
 * key, the scene or a listener fails. The journal is cleared between phases so that each
 * comparison covers one phase alone.
 */
#include "foundation/levels/LevelSceneRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/levels/LevelSceneAsset.h"
#include "tests/foundation/levels/LevelFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class LevelSceneRequestTest : public LevelFixture {};

TEST_F(LevelSceneRequestTest, DirectLevelLoadsTheBaseSceneThenActivatesAndCompletesWithinTheLoad) {
    StartGame();
    auto request = Track(std::make_shared<LevelSceneRequest>("Level0", false));
    ASSERT_TRUE(SceneLoader::Load(request));
    Settle();

    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Start", "loaded LevelBase", "loaded Level0",
                                "activated Level0 for Level0", "completed Level0", "in"}));
    EXPECT_EQ(ActiveScene(), "Level0");
    // Only a request waiting behind the loading scene can be activated.
    request->Activate();
    // The extra ticks give a wrongly accepted activation time to add lines; the journal has to
    // stay at the seven lines compared above.
    Tick(5);
    EXPECT_EQ(Journal().size(), 7u);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelSceneRequestTest, LevelBehindTheLoadingSceneWaitsForOneActivation) {
    StartGame();
    // The recorder is created before the load because the loading scene's activation happens while
    // Settle runs.
    EventRecorder<Scene, std::shared_ptr<LevelSceneRequest>> activated(LevelSceneRequest::SceneActivated);
    auto request = Track(std::make_shared<LevelSceneRequest>("Level2", true));
    ASSERT_TRUE(SceneLoader::Load(request));
    // If this early call were remembered instead of dropped, the journal below would already show
    // "loaded Level2" and no waiting state would be left to check.
    request->Activate();  // not ready yet: ignored
    Settle();

    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Start", "loaded LevelBase", "loaded LoadingScene",
                                "activated LoadingScene for Level2", "ready Level2", "in"}));
    // The loading scene's activation carries the level's own request.
    ASSERT_EQ(activated.Count(), 1u);
    // Element 1 of the recorded arguments is the request. Comparing shared pointers checks that it
    // is the same object, not merely another request with the same key.
    EXPECT_EQ(std::get<1>(activated.Last()), request);
    EXPECT_EQ(ActiveScene(), LevelSceneRequest::kLoadingSceneName);
    EXPECT_FALSE(IsLoaded("Level2"));

    Journal().clear();
    request->Activate();
    // Had this call started a second round, the journal would hold another "out" or a second
    // "loaded Level2".
    request->Activate();  // a second activation is ignored
    Tick(10);
    // The level is loaded before the loading scene is unloaded, and it is announced as activated
    // after that unload, so listeners hear of it when the loading scene is gone.
    EXPECT_EQ(Journal(), (Lines{"out", "loaded Level2", "unloaded LoadingScene", "activated Level2 for Level2",
                                "completed Level2", "in"}));
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_FALSE(SceneManager::GetSceneByName(LevelSceneRequest::kLoadingSceneName).IsValid());
    // The request is completed by now, so this third call must leave the six lines above as they
    // are.
    request->Activate();
    Tick(5);
    EXPECT_EQ(Journal().size(), 6u);
}

TEST_F(LevelSceneRequestTest, UnloadOfAHeldBackLevelActivatesItThenUnloadsLevelLoadingAndBaseScenes) {
    StartGame();
    auto waiting = Track(std::make_shared<LevelSceneRequest>("Level2", true));
    SceneLoader::Load(waiting);
    Settle();
    Journal().clear();

    // Level2 was never activated, so its request is still holding the level back when this load
    // has to unload it. The unload first lets Level2 finish loading, then removes it, which is why
    // "loaded Level2" is followed directly by "unloaded Level2" with no activated or completed
    // line for it.
    SceneLoader::Load(Track(std::make_shared<LevelSceneRequest>("Level0", false)));
    Settle();
    // The base scene goes with the level that loaded it and comes back with the next one.
    EXPECT_EQ(Journal(),
              (Lines{"out", "loaded Level2", "unloaded Level2", "unloaded LoadingScene", "unloaded LevelBase",
                     "loaded LevelBase", "loaded Level0", "activated Level0 for Level0", "completed Level0", "in"}));
    // The trigger of the unloaded loading scene can no longer activate the old request.
    waiting->Activate();
    // Time for the stale activation to show an effect; Level0 must still be the active scene
    // afterwards.
    Tick(5);
    EXPECT_EQ(ActiveScene(), "Level0");
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelSceneRequestTest, ActivationOvertakenByTheNextLoadLeavesTheScenesToItsUnload) {
    StartGame();
    auto waiting = Track(std::make_shared<LevelSceneRequest>("Level2", true));
    SceneLoader::Load(waiting);
    Settle();
    Journal().clear();

    waiting->Activate();
    // No tick runs between the activation and this load, so both are under way together. Each
    // contributes an "out", which explains the two at the start of the expected lines, while a
    // single "in" ends the sequence.
    SceneLoader::Load(Track(std::make_shared<LevelSceneRequest>("Level0", false)));
    Settle();
    Tick(5);
    // The overtaken activation neither activates nor completes its unloaded level.
    EXPECT_EQ(Journal(),
              (Lines{"out", "out", "loaded Level2", "unloaded Level2", "unloaded LoadingScene", "unloaded LevelBase",
                     "loaded LevelBase", "loaded Level0", "activated Level0 for Level0", "completed Level0", "in"}));
    EXPECT_EQ(ActiveScene(), "Level0");
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelSceneRequestTest, SharedScenesLoadedByOthersAreNeitherLoadedAgainNorUnloaded) {
    StartGame();
    // Loading both shared scenes directly makes them present before the request runs, so the
    // request does not count them as its own.
    SceneManager::LoadScene(LevelSceneRequest::kLevelBaseSceneName, LoadSceneMode::Additive);
    SceneManager::LoadScene(LevelSceneRequest::kLoadingSceneName, LoadSceneMode::Additive);
    Journal().clear();

    auto request = Track(std::make_shared<LevelSceneRequest>("Level2", true));
    SceneLoader::Load(request);
    Settle();
    // Neither shared scene is loaded here, and there is no "activated LoadingScene" line either,
    // yet the request still becomes ready and waits.
    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Start", "ready Level2", "in"}));

    // Without a loading scene of its own the activation still completes.
    Journal().clear();
    request->Activate();
    Tick(10);
    // Compared with a request that brought its own loading scene, the "unloaded LoadingScene" line
    // is absent.
    EXPECT_EQ(Journal(), (Lines{"out", "loaded Level2", "activated Level2 for Level2", "completed Level2", "in"}));
    EXPECT_TRUE(IsLoaded(LevelSceneRequest::kLoadingSceneName));

    Journal().clear();
    // Leaving for a plain scene unloads the previous request, which shows what it considers its
    // own: Level2 goes, while LevelBase stays loaded.
    SceneLoader::Load(std::make_shared<AddressableSceneRequest>("Start"));
    Settle();
    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Level2", "loaded Start", "in"}));
    EXPECT_TRUE(IsLoaded(LevelSceneRequest::kLevelBaseSceneName));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelSceneRequestTest, EmptyKeyWarnsWithoutCompletingAndLaterUnloadsOnlyWhatItLoaded) {
    StartGame();
    auto request = Track(std::make_shared<LevelSceneRequest>("", false));
    SceneLoader::Load(request);
    Settle();
    EXPECT_TRUE(log().Contains(LogType::Warning, "no scene key"));
    // The base scene is loaded even though no level follows, and the closing "in" shows that the
    // load still ends. There is no activated or completed line.
    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Start", "loaded LevelBase", "in"}));

    Journal().clear();
    SceneLoader::Load(Track(std::make_shared<LevelSceneRequest>("Level1", false)));
    Settle();
    // The earlier request owned nothing but LevelBase, so that is the one scene unloaded before
    // Level1 brings in its own copy.
    EXPECT_EQ(Journal(), (Lines{"out", "unloaded LevelBase", "loaded LevelBase", "loaded Level1",
                                "activated Level1 for Level1", "completed Level1", "in"}));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    // A request without a key counts as a warning and must not raise an error, neither when it
    // runs nor when it is unloaded.
    EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(LevelSceneRequestTest, LevelSceneThatFailsToLoadIsAnErrorWithoutActivation) {
    StartGame();
    SceneLoader::Load(Track(std::make_shared<LevelSceneRequest>("Missing", false)));
    Settle();
    // The error has to name the scene, so that the log tells which level could not be loaded.
    EXPECT_TRUE(log().Contains(LogType::Error, "Missing"));
    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Start", "loaded LevelBase", "in"}));

    Journal().clear();
    // A failed level must not block the loader: the next request is accepted and its level becomes
    // active.
    EXPECT_TRUE(SceneLoader::Load(std::make_shared<LevelSceneRequest>("Level0", false)));
    Settle();
    EXPECT_EQ(ActiveScene(), "Level0");
}

TEST_F(LevelSceneRequestTest, ListenerErrorIsLoggedAndTheRequestStillCompletes) {
    StartGame();
    LevelSceneRequest::SceneActivated.Add(
        static_cast<const void*>(this),
        [](Scene, const std::shared_ptr<LevelSceneRequest>&) { throw std::runtime_error("listener broke"); });
    // The listener throws in the middle of the activation. The exception ends up in the log, and
    // the last two journal lines must still be "completed Level0" and "in".
    SceneLoader::Load(Track(std::make_shared<LevelSceneRequest>("Level0", false)));
    Settle();
    EXPECT_TRUE(log().Contains(LogType::Exception, "listener broke"));
    EXPECT_EQ(Journal().back(), "in");
    EXPECT_EQ(Journal()[Journal().size() - 2], "completed Level0");
}

TEST_F(LevelSceneRequestTest, RequestFromALevelTakesItsKeyAndFlag) {
    auto request = LevelSceneRequest(levels[3]);
    EXPECT_EQ(request.Key(), "Level3");
    EXPECT_TRUE(request.UseLoadingScene());
    EXPECT_FALSE(request.TransitionKey());
    // A null level is refused in the constructor, so no request without a level can reach the
    // loader.
    EXPECT_THROW(LevelSceneRequest(Ref<LevelDefinition>()), NullReferenceError);

    StartGame();
    auto asset = ScriptableObject::CreateInstance<LevelSceneAsset>("Level 1 asset");
    asset->level = levels[1];
    asset->Load();
    // The current request is read before Settle, so it has to be set as soon as Load returns. The
    // cast gives null if the asset started another kind of request, and the assertion below
    // catches that.
    const auto current = std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Key(), "Level1");
    Settle();
    EXPECT_EQ(ActiveScene(), "Level1");
}

}  // namespace
}  // namespace corvane::testing
