/*
 * Drives a small tree of script nodes by hand through OnLevelStarted, Tick and Stop, and checks
 * the order of the hooks, the moment a checkpoint is recorded and the place where a resumed run
 * begins. The root initialises the tree and runs its direct children one after another, and a node
 * with children is finished only when they are too. The nodes write to one shared list of notes,
 * while the held id lives in the state that LevelApi hands out; the fixture resets both before a
 * test.
 */
#include "player/checkpoints/Checkpoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/levels/LevelApi.h"
#include "platform/core/Errors.h"
#include "player/checkpoints/CheckpointId.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "tests/player/checkpoints/NotingStep.h"
#include "tests/player/support/PlayerFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

Lines& Notes() {
    return StepNotes();
}

// The player of the player fixture and a level script: a root with A (children A1, A2), B and C, each
// recording itself, and B's spawn override 5 m ahead of the player, turned to face back.
class CheckpointTest : public PlayerFixture {
protected:
    CheckpointTest() {
        Notes().clear();
        // A state with no id in it: nothing is held yet, and Held may follow the pointer.
        LevelApi::SetCheckpointState(std::make_shared<CheckpointState>());
        auto rootObject = MakeObject("Script");
        rootObject->SetActive(false);
        root = rootObject->AddComponent<NotingRoot>();
        a = MakeStep("A", rootObject, 1);
        a1 = MakeStep("A1", a->gameObject(), 2);
        // An object without a step between A1 and A2, which A's Children must pass over.
        MakeObject("Not a node", a->gameObject());
        a2 = MakeStep("A2", a->gameObject(), 3);
        b = MakeStep("B", rootObject, 4);
        c = MakeStep("C", rootObject, 5);
        spawnPoint = MakeObject("B Spawn")->transform();
        spawnPoint->SetPositionAndRotation({0, 1, 5}, Quaternion::Euler(0, 180, 0));
        // Only the transform is set here; the tests that want it used turn UsePlayerSpawnOverride
        // on.
        b->configuration.PlayerSpawnOverride = spawnPoint;
        rootObject->SetActive(true);
        message.PlayerMover = mover;
    }

    Ref<NotingStep> MakeStep(const std::string& name, const Ref<GameObject>& parent, std::uint8_t seed) {
        auto step = MakeObject(name, parent)->AddComponent<NotingStep>();
        step->configuration.IsCheckpoint = true;
        step->SetId(IdOf(seed));
        return step;
    }

    static std::optional<CheckpointState::Id> Held() { return LevelApi::CheckpointState()->Value; }

    LevelStarted message{3};
    Ref<NotingRoot> root;
    Ref<NotingStep> a, a1, a2, b, c;
    Ref<Transform> spawnPoint;
};

TEST_F(CheckpointTest, TheRootRunsItsNodesInOrderWithEachNodesChildrenBesideItsAction) {
    a->actionFrames = 0;  // A's action ends long before its children have run
    // A disabled child is still initialised and listed among Children, but it is not run.
    a2->SetEnabled(false);
    root->OnLevelStarted(message);
    // Children come before their parent, and the number is the message's LevelIndex. No node runs
    // before the first frame.
    EXPECT_EQ(Notes(), (Lines{"init A1 3", "init A2 3", "init A 3", "init B 3", "init C 3", "sequence started"}));
    EXPECT_EQ(root->Current, a);
    EXPECT_EQ(a->Children, (std::vector<Ref<Checkpoint>>{a1, a2}));
    Notes().clear();
    Tick(30);

    // B starts only after A1 is done, although A's own action ended in the frame it began.
    EXPECT_EQ(Notes(),
              (Lines{"run A", "done A", "run A1", "done A1", "run B", "done B", "run C", "done C", "sequence ended"}));
    EXPECT_TRUE(a->ChildrenDone);
    EXPECT_FALSE(root->Current);
    EXPECT_EQ(Held(), IdOf(5));
    EXPECT_TRUE(log().Contains(LogType::Log, "[Checkpoint] Checkpoint reached: B (id "));
}

TEST_F(CheckpointTest, ANodeWaitsItsDelayBeforeRecordingAndWaitsForItsChildren) {
    a->Delay = 0.25f;
    root->OnLevelStarted(message);
    // 16 frames of 1/64 s are the delay.
    Tick(15);
    EXPECT_FALSE(Held());
    Tick();
    EXPECT_EQ(Held(), IdOf(1));
    // A1 records one zero-delay frame later.
    Tick();
    EXPECT_EQ(Held(), IdOf(2));
    // A's own action ended; A keeps waiting for A2 (recorded a frame after A1's action of two frames).
    Tick(2);
    EXPECT_EQ(Held(), IdOf(3));
    EXPECT_EQ(root->Current, a);
    EXPECT_FALSE(a->ChildrenDone);
}

TEST_F(CheckpointTest, ALongFramePastTheDelayRecordsInThatFrame) {
    a->Delay = 0.25f;
    root->OnLevelStarted(message);
    // 0.3 s passes the 0.25 s delay in a single frame, and no further frame is needed.
    Tick(1, 0.3f);
    EXPECT_EQ(Held(), IdOf(1));
}

TEST_F(CheckpointTest, ANodeWithoutTheCheckpointFlagNeverChangesTheHeldCheckpoint) {
    for (const Ref<NotingStep>& step : {a, a1, a2, b, c}) {
        step->configuration.IsCheckpoint = false;
    }
    root->OnLevelStarted(message);
    Tick(40);
    EXPECT_EQ(Notes().back(), "sequence ended");
    EXPECT_FALSE(Held());
}

TEST_F(CheckpointTest, ResumingAtAHeldCheckpointSkipsTheEarlierNodesAndPlacesThePlayer) {
    LevelApi::CheckpointState()->Value = IdOf(4);
    b->configuration.UsePlayerSpawnOverride = true;
    root->OnLevelStarted(message);
    // IdOf(4) is the bytes 04, 05, 06 and so on. The text turns the first three groups round: 04
    // 05 06 07 reads 07060504, 08 09 reads 0908 and 0a 0b reads 0b0a, while the rest keeps its
    // order.
    EXPECT_TRUE(log().Contains(
        LogType::Log, "[CheckpointSpawn] Resuming at checkpoint: B (id 07060504-0908-0b0a-0c0d-0e0f10111213)"));
    // The player is placed within OnLevelStarted, before a frame has passed.
    EXPECT_EQ(character->GetPosition(), Vector3(0, 1, 5));
    EXPECT_NEAR(look->yaw, 180.0f, 1e-3f);
    Notes().clear();
    Tick(30);
    // B runs again in full.
    EXPECT_EQ(Notes(), (Lines{"run B", "done B", "run C", "done C", "sequence ended"}));
}

TEST_F(CheckpointTest, TheResumePointIsSearchedAmongTheRootsDirectChildrenOnly) {
    // A1's override would place the player at B's spawn point.
    a1->configuration.UsePlayerSpawnOverride = true;
    a1->configuration.PlayerSpawnOverride = spawnPoint;
    // Seed 4 is B, a direct child, and is resumed. Seed 2 is A1, found only below A, and seed 99
    // belongs to no node, so both begin at A.
    for (const auto& [held, first] : std::vector<std::tuple<CheckpointState::Id, std::string>>{
             {IdOf(4), "run B"}, {IdOf(2), "run A"}, {IdOf(99), "run A"}}) {
        // Ends every node's routines of the case before.
        root->gameObject()->SetActive(false);
        root->gameObject()->SetActive(true);
        Notes().clear();
        LevelApi::CheckpointState()->Value = held;
        root->OnLevelStarted(message);
        Tick();
        EXPECT_NEAR(character->GetPosition().z, 0.0f, 1e-4f);
        // Five inits, the start of the sequence and one run after a single frame make seven, so
        // index 6 is the first node run.
        ASSERT_EQ(Notes().size(), 7u);
        EXPECT_EQ(Notes()[6], first);
    }
}

TEST_F(CheckpointTest, AResumedOverrideWithoutATransformWarnsAndTheScriptStillRuns) {
    LevelApi::CheckpointState()->Value = IdOf(4);
    b->configuration.UsePlayerSpawnOverride = true;
    b->configuration.PlayerSpawnOverride = nullptr;
    root->OnLevelStarted(message);
    EXPECT_TRUE(log().Contains(LogType::Warning, "has none; the player stays at the spawn point: B"));
    EXPECT_NEAR(character->GetPosition().z, 0.0f, 1e-4f);
    EXPECT_EQ(root->Current, b);
}

TEST_F(CheckpointTest, ADisabledTopLevelNodeIsSkippedOnStartAndOnResume) {
    struct Case {
        const char* what;
        std::optional<CheckpointState::Id> held;
        Lines runs;
    };
    // With B held but disabled, the run begins at the next enabled node, C.
    const Case cases[] = {
        {"start", std::nullopt, {"run A", "run A1", "run A2", "run C"}},
        {"resume at it", IdOf(4), {"run C"}},
        {"resume before it", IdOf(1), {"run A", "run A1", "run A2", "run C"}},
    };
    b->SetEnabled(false);
    // This c is the case and hides the fixture's node of the same name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends every node's routines of the case before.
        root->gameObject()->SetActive(false);
        root->gameObject()->SetActive(true);
        b->SetEnabled(false);
        LevelApi::CheckpointState()->Value = c.held;
        root->OnLevelStarted(message);
        // Leaves out the inits and the start note, so what follows comes from the frames alone.
        Notes().clear();
        Tick(40);
        Lines runs;
        for (const std::string& note : Notes()) {
            if (note.starts_with("run ")) {
                runs.push_back(note);
            }
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(Notes().back(), "sequence ended");
    }
}

TEST_F(CheckpointTest, StopEndsTheRootsSequenceAndTellsTheDirectChildren) {
    // Nothing is running yet, so this call tells no node and ends no sequence.
    root->Stop();
    EXPECT_TRUE(Notes().empty());
    root->OnLevelStarted(message);
    // A runs in the first frame and A1 begins in the second, so the stop comes while A1 is in its
    // action.
    Tick(2);
    Notes().clear();
    root->Stop();
    EXPECT_EQ(Notes(), (Lines{"stop A", "stop B", "stop C", "sequence ended"}));
    EXPECT_FALSE(root->Current);
    Notes().clear();
    Tick(30);
    // A's children ran on A's own routine, which the root does not stop; B never starts.
    EXPECT_EQ(Notes(), (Lines{"done A1", "run A2", "done A2"}));
}

TEST_F(CheckpointTest, ADisabledRootBuildsItsTreeButRunsNothing) {
    root->SetEnabled(false);
    root->OnLevelStarted(message);
    EXPECT_EQ(root->Children.size(), 3u);
    Tick(30);
    EXPECT_EQ(Notes().size(), 5u);  // the five inits
}

TEST_F(CheckpointTest, IdsAreSixteenBytesInTheStandardOrder) {
    const CheckpointState::Id id = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                    0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    EXPECT_EQ(CheckpointIdText(id), "00112233-4455-6677-8899-aabbccddeeff");
    a->SetId(id);
    EXPECT_EQ(a->Id(), id);

    // A missing id and one of the wrong length are told apart by the error type.
    a->idBytes.reset();
    EXPECT_THROW(a->Id(), ArgumentNullError);
    a->idBytes = std::vector<std::uint8_t>(15);
    EXPECT_THROW(a->Id(), ArgumentError);
    // The resume search reads the ids of the direct children up to the match.
    LevelApi::CheckpointState()->Value = IdOf(4);
    // A comes before B and still has its 15 bytes, so the search fails on A before it reaches the
    // match.
    EXPECT_THROW(root->OnLevelStarted(message), ArgumentError);
}

}  // namespace
}  // namespace corvane::testing
