/*
 * Restarts a started game from its held checkpoint or from the beginning, and checks which script
 * nodes run and where the player stands. The fixture registers the scene content of the first
 * level, loads it and lets the script run once, so that B is held as the checkpoint and the notes
 * are empty when a test begins. A restart builds the scene again through the function registered
 * for it. What ran is read from the shared list behind StepNotes, the player from the engine, and
 * warnings from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/levels/ILevelStartListener.h"
#include "foundation/levels/LevelApi.h"
#include "player/camera/CameraLook.h"
#include "player/movement/PlayerMover.h"
#include "tests/foundation/levels/LevelFixture.h"
#include "tests/player/checkpoints/NotingStep.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// A level-start listener after the script, noting that it heard the start.
class LaterListener : public Behaviour, public ILevelStartListener {
public:
    void OnLevelStarted(const LevelStarted& /*message*/) override { StepNotes().push_back("later listener"); }
};

// A started game with a spawner whose first level holds a script of three nodes: A and B record themselves,
// and B asks a resumed player to stand at its own spawn point, 4 m beside the level's and turned to face +x.
class CheckpointRestartTest : public LevelFixture {
protected:
    CheckpointRestartTest() {
        StepNotes().clear();
        // Runs again when the level is restarted, which then gets new objects. It captures the
        // fixture for its prefabs, so the fixture has to keep them.
        LevelJournal::SceneContent()["Level0"] = [this] {
            prefabs.MakeSpawnPoint("Level Spawn", {1, 0, 0});
            auto bSpawn = GameObject::Create("B Spawn");
            bSpawn->transform()->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
            auto script = GameObject::Create("Script");
            // Inactive until the ids, the flags and B's override are in place.
            script->SetActive(false);
            script->AddComponent<NotingRoot>();
            std::uint8_t seed = 1;
            for (const char* name : {"A", "B", "C"}) {
                auto step = GameObject::Create(name);
                step->transform()->SetParent(script->transform(), false);
                auto node = step->AddComponent<NotingStep>();
                node->SetId(IdOf(seed++));
                // The seeds 1, 2 and 3 go to A, B and C. C is no checkpoint, so running it leaves
                // B's id held.
                node->configuration.IsCheckpoint = node->name() != "C";
            }
            auto b = script->transform()->GetChild(1)->GetComponent<Checkpoint>();
            b->configuration.UsePlayerSpawnOverride = true;
            b->configuration.PlayerSpawnOverride = bSpawn->transform();
            script->SetActive(true);
        };
        StartGame();
        AddPlayerSpawner(prefabs);
        EXPECT_TRUE(LevelApi::LoadLevel(0));
        Settle();
        Tick(10);
        EXPECT_EQ(LevelApi::CheckpointState()->Value, IdOf(2));
        // Drops what the first run noted, so that a test sees only what follows from its own
        // steps.
        StepNotes().clear();
    }

    static Ref<PlayerMover> Player() {
        const auto players = Engine::Current().FindObjectsOfType<PlayerMover>();
        EXPECT_EQ(players.size(), 1u);
        // The count check above does not end the function, so an empty list must not reach
        // front().
        return players.empty() ? Ref<PlayerMover>() : players.front();
    }
    static bool Ran(const std::string& node) {
        return std::count(StepNotes().begin(), StepNotes().end(), "run " + node) > 0;
    }

    SpawnerPrefabs prefabs;
};

TEST_F(CheckpointRestartTest, ARestartFromTheCheckpointResumesThereWithThePlayerAtItsSpawnOverride) {
    ASSERT_TRUE(LevelApi::Restart(false));
    Settle();
    const Ref<PlayerMover> player = Player();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->transform()->position().x, 5.0f);
    EXPECT_NEAR(player->cameraLook->yaw, 90.0f, 1e-3f);
    Tick(10);
    // A stands before the held checkpoint and is left out; B itself runs again.
    EXPECT_FALSE(Ran("A"));
    EXPECT_TRUE(Ran("B"));
    EXPECT_TRUE(Ran("C"));
    EXPECT_EQ(LevelApi::CheckpointState()->Value, IdOf(2));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(CheckpointRestartTest, ARestartFromTheStartRunsEveryNodeWithThePlayerAtTheLevelsSpawnPoint) {
    ASSERT_TRUE(LevelApi::Restart(true));
    Settle();
    EXPECT_EQ(Player()->transform()->position().x, 1.0f);
    Tick(10);
    EXPECT_TRUE(Ran("A"));
    // The three inits of A, B and C take the indexes 0 to 2.
    EXPECT_EQ(StepNotes()[3], "sequence started");
    EXPECT_EQ(StepNotes()[4], "run A");
}

TEST_F(CheckpointRestartTest, ResumingWithoutAPlayerSpawnerWarnsMovesNothingAndTheLaterListenersStillStart) {
    // Copied, since the entry is replaced next: looking it up inside the new function would make
    // that function call itself.
    const auto content = LevelJournal::SceneContent()["Level0"];
    LevelJournal::SceneContent()["Level0"] = [content] {
        content();
        GameObject::Create("Later")->AddComponent<LaterListener>();
    };
    LevelApi::Instance()->playerSpawner = nullptr;
    ASSERT_TRUE(LevelApi::Restart(false));
    Settle();
    EXPECT_TRUE(log().Contains(LogType::Warning, std::string(CheckpointSpawn::kNoPlayerWarning) + "B"));
    EXPECT_NE(std::find(StepNotes().begin(), StepNotes().end(), "later listener"), StepNotes().end());
    Tick(10);
    EXPECT_FALSE(Ran("A"));
    EXPECT_TRUE(Ran("B"));
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

// The node counts its delay down while a level load has already cleared the held checkpoint.
TEST_F(CheckpointRestartTest, ACheckpointOfASceneBeingLeftRecordsNothing) {
    auto node = GameObject::Create("Late")->AddComponent<NotingStep>();
    node->SetId(IdOf(9));
    node->configuration.IsCheckpoint = true;
    // No script root starts this node, so the test runs it by hand. The one-frame delay keeps it
    // waiting when the load begins.
    node->Delay = kFrame;
    node->StartCoroutine(node->Activate());
    ASSERT_TRUE(LevelApi::LoadLevel(0));
    EXPECT_FALSE(LevelApi::CheckpointState());
    Tick(2);
    EXPECT_TRUE(Ran("Late")) << "the delay ended during the load";
    Settle();
    EXPECT_EQ(log().Count(LogType::Exception) + log().Count(LogType::Error), 0);
    EXPECT_FALSE(log().Contains(LogType::Log, "Checkpoint reached: Late"));
    // The reloaded level has a checkpoint state again; the late node's id must not have reached
    // it.
    ASSERT_TRUE(LevelApi::CheckpointState());
    EXPECT_NE(LevelApi::CheckpointState()->Value, IdOf(9));
}

}  // namespace
}  // namespace corvane::testing
