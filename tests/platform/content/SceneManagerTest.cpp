/*
 * Loads, unloads and activates scenes built by callbacks, and checks scene state, scene events and
 * the order of component lifecycle calls. The builders create objects with ContentProbe
 * components, which write frame-stamped lines to one shared journal. Several tests compare that
 * journal literally, so both the number of Tick() calls and the points where it is cleared matter.
 * A plain load is complete when it returns, while asynchronous loads and unloads finish inside a
 * later Tick().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentRuntime.h"
#include "platform/content/SceneManager.h"
#include "tests/platform/content/ContentProbe.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;
using ::testing::ElementsAre;

class SceneManagerTest : public EngineFixture {
protected:
    SceneManagerTest() {
        // The journal is a function-level static that outlives each test, so lines from an earlier
        // test would otherwise still be there.
        ContentJournal().clear();
        auto& catalog = ContentCatalog::Current();
        catalog.AddScene("Level", [](Scene) { GameObject::Create("Door")->AddComponent<ContentProbe>("door"); });
        // This scene is loaded by its path but goes by the shorter name "Base". Its builder writes
        // a line before creating anything, which shows where building falls among the Awake calls.
        catalog.AddScene(SceneDefinition{"Scenes/Base.unity",
                                         [](Scene scene) {
                                             Note("build " + scene.name());
                                             GameObject::Create("Floor")->AddComponent<ContentProbe>("floor");
                                         },
                                         {},
                                         "Base",
                                         "Scenes/Base.unity"});
        first_ = SceneManager::GetActiveScene();
        // Lives in the first scene, so its journal lines show what happens to that scene's
        // objects.
        MakeObject("Resident")->AddComponent<ContentProbe>("resident");
        // Drops the resident's Awake line, leaving each test to start from an empty journal.
        ContentJournal().clear();
    }

    // The scene that was active before the test loaded anything; comparing against it shows
    // whether the active scene changed.
    Scene first_;
};

TEST_F(SceneManagerTest, AdditiveLoadBuildsTheSceneBesideTheActiveOne) {
    // Has to be attached before the load, which raises the event before it returns.
    EventRecorder<Scene, LoadSceneMode> loaded(SceneManager::sceneLoaded);
    const Scene level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);

    ASSERT_TRUE(level.isLoaded());
    EXPECT_EQ(level.name(), "Level");
    EXPECT_EQ(level.rootCount(), 1);
    // The builder never says where "Door" belongs: objects made while it runs land in the scene
    // being built, even though first_ remains the active one.
    EXPECT_TRUE(level.GetRootGameObjects()[0]->scene() == level);
    EXPECT_TRUE(SceneManager::GetActiveScene() == first_);
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_TRUE(std::get<0>(loaded.Last()) == level);

    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Scenes are indexed in load order, with first_ at 0. An index equal to the count is already
    // out of range.
    EXPECT_TRUE(SceneManager::GetSceneAt(1) == level);
    EXPECT_THROW(SceneManager::GetSceneAt(2), ArgumentOutOfRangeError);
    EXPECT_TRUE(SceneManager::GetSceneByName("Level") == level);
    // A name that matches no loaded scene gives an invalid Scene, not an exception.
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere").IsValid());

    const Scene base = SceneManager::LoadScene("Scenes/Base.unity", LoadSceneMode::Additive);
    EXPECT_EQ(base.name(), "Base");
    EXPECT_EQ(base.path(), "Scenes/Base.unity");
    EXPECT_TRUE(SceneManager::GetSceneByName("Base") == base);

    Tick();
    // Awake runs inside the load, in frame 0. Start waits for the first tick, where every Start
    // comes before the first Update, and both passes go by creation order across the scenes:
    // resident, door, floor.
    EXPECT_THAT(ContentJournal(),
                ElementsAre("door.Awake@0", "build Base@0", "floor.Awake@0", "resident.Start@1", "door.Start@1",
                            "floor.Start@1", "resident.Update@1", "door.Update@1", "floor.Update@1"));
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheOtherScenes) {
    EventRecorder<Scene> unloaded(SceneManager::sceneUnloaded);
    EventRecorder<Scene, Scene> activeChanged(SceneManager::activeSceneChanged);

    // Without a mode argument the load replaces what was there, all within this call and with no
    // tick.
    const Scene level = SceneManager::LoadScene("Level");

    EXPECT_FALSE(first_.IsValid());
    EXPECT_TRUE(SceneManager::GetActiveScene() == level);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(unloaded.Count(), 1u);
    ASSERT_EQ(activeChanged.Count(), 1u);
    EXPECT_TRUE(std::get<1>(activeChanged.Last()) == level);
    // The old scene is torn down before the new one is built. The resident gets OnDisable and
    // OnDestroy although it never reached Start.
    EXPECT_THAT(ContentJournal(), ElementsAre("resident.OnDisable@0", "resident.OnDestroy@0", "door.Awake@0"));
}

TEST_F(SceneManagerTest, UnloadDestroysTheSceneInALaterFrame) {
    const Scene level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    // Makes the scene to be unloaded the active one, so that the unload also has to choose a new
    // active scene.
    SceneManager::SetActiveScene(level);
    // Attached after SetActiveScene, so that change is not counted and the single one recorded
    // below comes from the unload.
    EventRecorder<Scene> unloaded(SceneManager::sceneUnloaded);
    EventRecorder<Scene, Scene> activeChanged(SceneManager::activeSceneChanged);
    ContentJournal().clear();

    const AsyncOperation unload = SceneManager::UnloadSceneAsync(level);
    EXPECT_FALSE(unload.isDone());
    // Asking for the unload changes nothing yet; the scene stays usable until the next frame.
    EXPECT_TRUE(level.isLoaded());

    Tick();
    EXPECT_TRUE(unload.isDone());
    EXPECT_FALSE(level.IsValid());
    EXPECT_EQ(unloaded.Count(), 1u);
    ASSERT_EQ(activeChanged.Count(), 1u);
    EXPECT_TRUE(std::get<1>(activeChanged.Last()) == first_);
    // The unload runs ahead of the Start calls of frame 1, so the door is destroyed without ever
    // being started, while the resident goes on as usual.
    EXPECT_THAT(ContentJournal(),
                ElementsAre("door.OnDisable@1", "door.OnDestroy@1", "resident.Start@1", "resident.Update@1"));
    // The handle still names a scene that is gone, and unloading it again is refused.
    EXPECT_THROW(SceneManager::UnloadSceneAsync(level), ArgumentError);
}

TEST_F(SceneManagerTest, AsyncLoadFinishesAfterTheSetNumberOfFrames) {
    // With 3 frames set, ticks one and two leave the load pending and the third completes it.
    ContentRuntime::Current().SetCompletionFrames(3);
    const AsyncOperation load = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    Tick(2);
    EXPECT_FALSE(load.isDone());
    // Until the operation is done the scene cannot be found by name either.
    EXPECT_FALSE(SceneManager::GetSceneByName("Level").IsValid());
    Tick();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(load.progress(), 1.0f);
    EXPECT_TRUE(SceneManager::GetSceneByName("Level").isLoaded());
    EXPECT_THROW(ContentRuntime::Current().SetCompletionFrames(0), ArgumentOutOfRangeError);
}

TEST_F(SceneManagerTest, SetActiveSceneAnnouncesRealChanges) {
    const Scene level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    EventRecorder<Scene, Scene> activeChanged(SceneManager::activeSceneChanged);

    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    // Setting the scene that is already active succeeds but raises no event, hence the count of
    // one.
    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    ASSERT_EQ(activeChanged.Count(), 1u);
    EXPECT_TRUE(std::get<0>(activeChanged.Last()) == first_);
    EXPECT_TRUE(std::get<1>(activeChanged.Last()) == level);
    // New objects go to the active scene, which is now `level`.
    EXPECT_TRUE(GameObject::Create("New")->scene() == level);

    EXPECT_THROW(SceneManager::SetActiveScene(Scene()), ArgumentError);
}

TEST_F(SceneManagerTest, UnknownScenesAreReportedNotLoaded) {
    // This load would replace the current scenes. The unknown name has to be noticed before
    // anything is unloaded, which the last check confirms.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
    const AsyncOperation load = SceneManager::LoadSceneAsync("Nowhere");
    // The operation comes back empty, so callers must test it before use: reading isDone() from it
    // throws.
    EXPECT_FALSE(load);
    EXPECT_THROW(load.isDone(), NullReferenceError);
    // One error for each of the two attempts.
    EXPECT_EQ(log().Count(LogType::Error), 2);
    EXPECT_TRUE(SceneManager::GetActiveScene() == first_);
}

TEST_F(SceneManagerTest, ABuilderThatFailsIsLoggedAndTheSceneStaysLoaded) {
    // Fails after creating one object, which leaves the scene half built.
    ContentCatalog::Current().AddScene("Broken", [](Scene) {
        GameObject::Create("Half");
        throw InvalidOperationError("content error");
    });
    // The builder's exception does not reach the caller. The scene counts as loaded and keeps the
    // object made before the failure.
    const Scene broken = SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    EXPECT_TRUE(broken.isLoaded());
    EXPECT_EQ(broken.rootCount(), 1);
    EXPECT_TRUE(log().Contains(LogType::Exception, "content error"));
    EXPECT_TRUE(SceneManager::GetActiveScene() == first_);
}

}  // namespace
}  // namespace corvane::testing
