/*
 * Checks what follows when a level scene is activated: the player is spawned, a light probe update
 * is requested and the scene's level-start listeners are called with the level index and the
 * player. Recorders placed in the scenes write what they hear to the journal, and Starts() filters
 * those lines out for comparison. Scene content has to be registered before the load, because it
 * is built when the scene is loaded. Further tests take away the level entry, the spawn point or
 * the spawner to show which steps still happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "foundation/levels/CheckpointState.h"
#include "foundation/levels/ILevelStartListener.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/utilities/SceneQueries.h"
#include "platform/content/LightProbes.h"
#include "platform/system/Format.h"
#include "player/spawning/PlayerSpawner.h"
#include "tests/foundation/levels/LevelFixture.h"
#include "tests/player/spawning/SpawnerPrefabs.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// Notes every level start it hears: its scene, the index, and where the player stands (x) or "none".
class StartRecorder : public Behaviour, public ILevelStartListener {
public:
    // A recorder that runs a query of its own scene while the level start walks it.
    bool queries = false;

    // Writes one line per call: for level 1 with the player at x = 7, the listener in Level1 notes
    // "start Level1 listener 1 player 7". A message without a player gives "player none".
    void OnLevelStarted(const LevelStarted& message) override {
        std::string player = "none";
        if (message.Player) {
            player = Format("{0}", message.Player->transform()->position().x);
        }
        LevelJournal::Note("start " + name() + " " + std::to_string(message.LevelIndex) + " player " + player);
        if (queries) {
            int found = 0;
            // Runs inside the caller's own walk over the listeners, so a query that disturbed
            // shared state would show up as a wrong count or a missing later listener.
            for (const auto& listener : SceneQueries::FindInScene<ILevelStartListener>(gameObject()->scene())) {
                found += listener ? 1 : 0;
            }
            LevelJournal::Note("queried " + std::to_string(found));
        }
    }
};

class LevelStartTest : public LevelFixture {
protected:
    // Each scene gets a listener named after it and, where asked, a spawn point at x.
    void Content(const std::string& scene, float spawnX) {
        // The function runs later, when the scene is loaded, so the name and position are captured
        // by value; the prefabs are reached through the fixture.
        LevelJournal::SceneContent()[scene] = [this, scene, spawnX] {
            GameObject::Create(scene + " listener")->AddComponent<StartRecorder>();
            // A negative x means no spawn point, as in Content("Level0", -1.0f); zero still makes
            // one.
            if (spawnX >= 0.0f) {
                prefabs.MakeSpawnPoint(scene + " spawn", {spawnX, 0, 0});
            }
        };
    }

    // The spawned rig reads the look input: the services sit with the level API in the persistent scene.
    void StartWithSpawner() {
        StartGame();
        AddPlayerSpawner(prefabs);
    }

    // The journal's level-start lines.
    static Lines Starts() {
        Lines starts;
        for (const std::string& line : Journal()) {
            // Searching backwards from position 0 can match at the very beginning alone, so this
            // is a "starts with" test.
            if (line.rfind("start", 0) == 0 || line.rfind("queried", 0) == 0) {
                starts.push_back(line);
            }
        }
        return starts;
    }

    SpawnerPrefabs prefabs;
};

TEST_F(LevelStartTest, ADirectLevelStartsOnceWithThePlayerSpawnedBeforeTheListeners) {
    Content("Level1", 7.0f);
    StartWithSpawner();
    // Clearing the state first proves that the level start created the one found below, whose
    // value is still empty.
    LevelApi::SetCheckpointState(nullptr);
    // The counter may already have been raised, so the test compares against its value before the
    // load.
    const int probes = LightProbes::tetrahedralizeRequests();
    ASSERT_TRUE(LevelApi::LoadLevel(1));
    Settle();
    EXPECT_EQ(Starts(), (Lines{"start Level1 listener 1 player 7"}));
    ASSERT_TRUE(LevelApi::CheckpointState());
    EXPECT_FALSE(LevelApi::CheckpointState()->Value.has_value());
    EXPECT_EQ(LightProbes::tetrahedralizeRequests(), probes + 1);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelStartTest, ALevelBehindTheLoadingSceneStartsTwiceAndTheLevelsOwnSpawnPointPlacesItsPlayer) {
    Content(LevelSceneRequest::kLoadingSceneName, 2.0f);
    Content("Level2", 9.0f);
    StartWithSpawner();
    ASSERT_TRUE(LevelApi::LoadLevel(2));
    Settle();
    // LoadLevel creates the request itself, so the test fetches it from the loader to activate it.
    auto request = std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest());
    ASSERT_TRUE(request);
    request->Activate();
    Tick(10);
    // The loading scene already starts with index 2, the level it stands in for. The player is at
    // 2 there and at 9 in the level, so the second start uses the level's spawn point and not the
    // one from the loading scene.
    EXPECT_EQ(Starts(), (Lines{"start LoadingScene listener 2 player 2", "start Level2 listener 2 player 9"}));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelStartTest, ASceneOfNoLevelWarnsAndStillStartsWithIndexMinusOne) {
    // The scene goes straight into the catalog, so it can be loaded by key although no level
    // refers to it.
    ContentCatalog::Current().AddScene("Bonus", [this](Scene) {
        GameObject::Create("Bonus listener")->AddComponent<StartRecorder>();
        prefabs.MakeSpawnPoint("Bonus spawn", {4, 0, 0});
    });
    StartWithSpawner();
    ASSERT_TRUE(SceneLoader::Load(std::make_shared<LevelSceneRequest>("Bonus", false)));
    Settle();
    EXPECT_EQ(Starts(), (Lines{"start Bonus listener -1 player 4"}));

    // The warning is the constant text followed directly by the scene's name.
    EXPECT_TRUE(log().Contains(LogType::Warning, std::string(LevelApi::kNoLevelWarning) + "Bonus"));
}

TEST_F(LevelStartTest, AMissingSpawnPointEndsTheStartBeforeTheListenersButTheRequestCompletes) {
    Content("Level0", -1.0f);
    StartWithSpawner();
    const int probes = LightProbes::tetrahedralizeRequests();
    auto request = Track(std::make_shared<LevelSceneRequest>("Level0", false));
    ASSERT_TRUE(SceneLoader::Load(request));
    Settle();
    // The spawn throws before any listener is called, and the unchanged probe counter shows that
    // the probe update is skipped too. The exception is logged and the request still completes,
    // exactly once.
    EXPECT_TRUE(Starts().empty());
    EXPECT_TRUE(log().Contains(LogType::Exception, PlayerSpawner::kNoSpawnPointError));
    EXPECT_EQ(LightProbes::tetrahedralizeRequests(), probes);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "completed Level0"), 1);
}

TEST_F(LevelStartTest, WithoutASpawnerTheListenersStillHearTheStart) {
    Content("Level0", 1.0f);
    // The spawn point exists, but no spawner is added, so the message carries no player.
    StartGame();
    ASSERT_TRUE(LevelApi::LoadLevel(0));
    Settle();
    EXPECT_EQ(Starts(), (Lines{"start Level0 listener 0 player none"}));
    EXPECT_TRUE(log().Contains(LogType::Warning, LevelApi::kNoSpawnerWarning));
}

TEST_F(LevelStartTest, ListenersMayQueryTheirSceneAndInactiveOnesAreCalledToo) {
    LevelJournal::SceneContent()["Level0"] = [this] {
        prefabs.MakeSpawnPoint("spawn", {1, 0, 0});
        GameObject::Create("A")->AddComponent<StartRecorder>()->queries = true;
        auto hidden = GameObject::Create("B");
        // Deactivated before the recorder is added, so that component never belongs to an active
        // object.
        hidden->SetActive(false);
        hidden->AddComponent<StartRecorder>();
    };
    StartWithSpawner();
    ASSERT_TRUE(LevelApi::LoadLevel(0));
    Settle();
    // A's query counts both recorders, the inactive B included, and B is still called after A's
    // nested query has finished.
    EXPECT_EQ(Starts(), (Lines{"start A 0 player 1", "queried 2", "start B 0 player 1"}));
}

}  // namespace
}  // namespace corvane::testing
