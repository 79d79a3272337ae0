/*
 * Drives the static level operations through a running game: lookups, unlocking, loading,
 * restarting and continuing. A typical test calls StartGame, asks LevelApi for something, ticks
 * with Settle until the loader is idle, and compares the journal, the cursor lock, the held
 * checkpoint or the save file with what is expected. Unlock state lives both in memory and on
 * disk, and the tests parse the file themselves to see what was really saved. Loads take several
 * frames, so checks before Settle describe the request and checks after it the outcome.
 */
#include "foundation/levels/LevelApi.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/levels/CheckpointState.h"
#include "foundation/save/SaveData.h"
#include "foundation/save/SaveManager.h"
#include "foundation/scenes/SceneLoadTrigger.h"
#include "platform/core/Errors.h"
#include "platform/system/Cursor.h"
#include "platform/system/JsonUtility.h"
#include "tests/foundation/levels/LevelFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class LevelApiTest : public LevelFixture {
protected:
    // What the save file holds (not the data in memory).
    SaveData SavedData() const {
        // The file is read afresh at each call, so a value that was set but not yet saved does not
        // show up here.
        std::ifstream in(SaveManager::FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return JsonUtility::FromJson<SaveData>(text.str()).value();
    }

    static SaveManager& Save() { return *SaveManager::Instance(); }
    // Call this only after a load was accepted, because the current request is dereferenced
    // without a check.
    static std::string CurrentKey() { return SceneLoader::CurrentRequest()->Key(); }

    // Loads level 3 past its loading scene and reaches a checkpoint there.
    std::shared_ptr<CheckpointState> ReachCheckpointInLevel3(const CheckpointState::Id& id) {
        // Level 3 goes through the loading scene, so Settle stops with the level still waiting
        // behind it. Activate lets it through, and the ten ticks leave time for the second
        // transition and the scene change.
        LevelApi::LoadLevel(3);
        Settle();
        std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest())->Activate();
        Tick(10);
        // Set only once the level is up, because LoadLevel empties the held checkpoint. The same
        // pointer is returned so that a test can check that this very object was kept.
        auto reached = std::make_shared<CheckpointState>();
        reached->Value = id;
        LevelApi::SetCheckpointState(reached);
        return reached;
    }
};

TEST_F(LevelApiTest, LookupsGoThroughTheDatabaseAndTheSaveFile) {
    StartGame();
    // The fixture's chapters hold 3 and 2 levels, so valid level indices run from 0 to 4 and 5 is
    // the first one past the end.
    EXPECT_EQ(LevelApi::LevelCount(), 5);
    EXPECT_EQ(LevelApi::ChapterCount(), 2);
    EXPECT_EQ(LevelApi::FindLevel("Level3"), 3);
    EXPECT_EQ(LevelApi::GetLevel(4), levels[4]);
    EXPECT_EQ(LevelApi::GetChapter(1), database->chapters[1]);
    EXPECT_FALSE(LevelApi::GetLevel(5));
    EXPECT_TRUE(log().Contains(LogType::Warning, "no level with index 5"));

    // Chapter 1 starts at level 3.
    const std::vector<std::tuple<int, int, bool>> unlocked = {{0, 0, true}, {0, 1, false}, {2, 1, false},
                                                              {3, 1, true}, {4, 2, false}, {4, -1, false}};
    // A chapter is open once the highest unlocked level reaches its first one: with 2, chapter 1
    // is still locked, and with 3 it opens. Chapters 2 and -1 do not exist and count as locked
    // however high the level is.
    for (const auto& [highest, chapter, expected] : unlocked) {
        LevelApi::SetHighestUnlocked(highest);
        EXPECT_EQ(LevelApi::IsChapterUnlocked(chapter), expected) << highest << " / " << chapter;
    }
    // Setting the highest unlocked level does not save.
    EXPECT_EQ(SavedData().highestUnlockedLevel, 0);

    EXPECT_TRUE(LevelApi::IsValidLevel(4));
    // Counted before the loop, so it shows that the valid index 4 logged no error, before the
    // invalid ones add theirs.
    EXPECT_EQ(log().Count(LogType::Error), 0);
    for (int index : {-1, 5}) {
        EXPECT_FALSE(LevelApi::IsValidLevel(index));
        EXPECT_TRUE(log().Contains(LogType::Error, "Invalid level index " + std::to_string(index)));
    }
}

TEST_F(LevelApiTest, WithoutALevelApiTheOperationsRaise) {
    // StartGame is left out on purpose here: without it the persistent scene is not loaded and
    // there is no LevelApi instance to work on.
    EXPECT_THROW(LevelApi::LevelCount(), NullReferenceError);
    EXPECT_THROW(LevelApi::LoadLevel(0), NullReferenceError);
}

TEST_F(LevelApiTest, LoadLevelEmptiesTheCheckpointAndLocksTheCursorUntilTheLevelIsActive) {
    StartGame();
    LevelApi::SetCheckpointState(std::make_shared<CheckpointState>());
    // This handler notes the cursor right after the fixture's own "activated" line. It reads
    // "locked" for the level too, so the lock is let go only after the event has been raised.
    LevelSceneRequest::SceneActivated.Add(
        static_cast<const void*>(this), [](Scene, const std::shared_ptr<LevelSceneRequest>&) {
            LevelJournal::Note(Cursor::lockState() == CursorLockMode::Locked ? "cursor locked" : "cursor free");
        });

    EXPECT_TRUE(LevelApi::LoadLevel(2));
    EXPECT_FALSE(LevelApi::CheckpointState());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    Settle();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    // Still waiting behind the loading scene.
    std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest())->Activate();
    Tick(10);
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    // Two full transitions are expected. The first hides the change to the loading scene, Level2
    // becomes ready while that scene is showing, and only after the second "out" is the level
    // loaded and the loading scene dropped.
    EXPECT_EQ(Journal(),
              (Lines{"out", "unloaded Start", "loaded LevelBase", "loaded LoadingScene",
                     "activated LoadingScene for Level2", "cursor locked", "ready Level2", "in", "out", "loaded Level2",
                     "unloaded LoadingScene", "activated Level2 for Level2", "cursor locked", "in"}));
}

TEST_F(LevelApiTest, ARefusedLoadLeavesNoCursorLock) {
    StartGame();
    EXPECT_TRUE(LevelApi::LoadLevel(0));
    // Refused because level 0 is still on its way. If this call left a lock of its own behind, the
    // cursor would still be locked after level 0 is up, which is what the check after Settle looks
    // for.
    EXPECT_FALSE(LevelApi::LoadLevel(1));
    EXPECT_TRUE(log().Contains(LogType::Warning, "already loading"));
    Settle();
    EXPECT_EQ(ActiveScene(), "Level0");
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);

    // Out of range: the range warning and false, no load.
    EXPECT_FALSE(LevelApi::LoadLevel(7));
    EXPECT_TRUE(log().Contains(LogType::Warning, "no level with index 7"));
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(LevelApiTest, CheckedLoadRefusesInvalidIndicesAndWarnsForLockedLevels) {
    StartGame();
    LevelApi::SetHighestUnlocked(2);
    EXPECT_FALSE(LevelApi::LoadLevelChecked(5));
    EXPECT_TRUE(log().Contains(LogType::Error, "Invalid level index 5"));
    EXPECT_FALSE(SceneLoader::IsLoading());

    // Level 4 exists but lies above the highest unlocked level 2, so the checked load warns and
    // still goes ahead. Index 5 above does not exist, so that call started nothing.
    EXPECT_TRUE(LevelApi::LoadLevelChecked(4));
    EXPECT_TRUE(log().Contains(LogType::Warning, LevelApi::kLockedLevelWarning));
    EXPECT_EQ(CurrentKey(), "Level4");
    Settle();

    // Cleared so that the locked-level warning from above does not count against
    // LoadHighestUnlocked, which must not warn.
    log().Clear();
    EXPECT_TRUE(LevelApi::LoadHighestUnlocked());
    EXPECT_EQ(log().Count(LogType::Warning), 0);
    EXPECT_EQ(CurrentKey(), "Level2");
}

TEST_F(LevelApiTest, UnlockAndLoadNextSavesTheUnlockAndLoads) {
    StartGame();
    // Finishing level 2 would unlock level 3, but 5 is already stored and the larger value has to
    // stay. The second round starts from 0, where finishing level 0 raises the value to 1.
    Save().SetHighestUnlockedLevel(5);
    Save().SetLevelStepFlag(true);
    EXPECT_TRUE(LevelApi::UnlockAndLoadNext(2));
    EXPECT_EQ(SavedData().highestUnlockedLevel, 5);
    EXPECT_FALSE(SavedData().levelStepFlag);
    EXPECT_EQ(CurrentKey(), "Level3");
    Settle();

    Save().SetHighestUnlockedLevel(0);
    EXPECT_TRUE(LevelApi::UnlockAndLoadNext(0));
    EXPECT_EQ(SavedData().highestUnlockedLevel, 1);
    Settle();

    // No level after the last: an error, nothing saved.
    Save().SetLevelStepFlag(true);
    EXPECT_FALSE(LevelApi::UnlockAndLoadNext(4));
    EXPECT_TRUE(log().Contains(LogType::Error, "Invalid level index 5"));
    EXPECT_FALSE(SavedData().levelStepFlag);
    EXPECT_FALSE(SceneLoader::IsLoading());
}

TEST_F(LevelApiTest, RaiseHighestUnlockedOnlyRaisesButAlwaysSaves) {
    StartGame();
    LevelApi::RaiseHighestUnlocked(3);
    EXPECT_EQ(SavedData().highestUnlockedLevel, 3);
    // This change is made in memory only. The call with 1 leaves the level at 3, yet the flag
    // reaches the file, which shows that the call saved even with nothing to raise.
    Save().SetAllLevelsUnlocked(true);
    LevelApi::RaiseHighestUnlocked(1);
    EXPECT_EQ(SavedData().highestUnlockedLevel, 3);
    EXPECT_TRUE(SavedData().allLevelsUnlocked);
}

TEST_F(LevelApiTest, RestartReloadsTheLevelDirectlyFromTheCheckpointOrFromTheStart) {
    StartGame();
    // The game is still in the start scene, which is not a level, so there is nothing to restart.
    EXPECT_FALSE(LevelApi::Restart(true));
    EXPECT_TRUE(log().Contains(LogType::Error, LevelApi::kRestartOutsideLevelError));

    const auto reached = ReachCheckpointInLevel3({1, 2, 3});
    Journal().clear();

    // With false the restart keeps the held checkpoint. The call with true further down drops it
    // at once, before the reload has finished.
    EXPECT_TRUE(LevelApi::Restart(false));
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    Settle();
    EXPECT_EQ(LevelApi::CheckpointState(), reached);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    // Never through the loading scene; the base scene is reloaded.
    EXPECT_EQ(Journal(), (Lines{"out", "unloaded Level3", "unloaded LevelBase", "loaded LevelBase", "loaded Level3",
                                "activated Level3 for Level3", "in"}));

    EXPECT_TRUE(LevelApi::Restart(true));
    EXPECT_FALSE(LevelApi::CheckpointState());
    Settle();
    EXPECT_EQ(ActiveScene(), "Level3");
}

// A second restart pressed while the first one loads is refused; the level it lands in must still have the
// checkpoint to record into.
TEST_F(LevelApiTest, ALoadOrRestartTheLoaderRefusesKeepsTheHeldCheckpoint) {
    StartGame();
    const auto reached = ReachCheckpointInLevel3({4, 5, 6});
    // This restart is left running, so the loader stays busy while the operations below are tried.
    ASSERT_TRUE(LevelApi::Restart(false));

    // Restarting from the start and loading a level both empty the checkpoint when they are
    // accepted, so they must not do so before the loader has agreed. LoadLevel(7) would be refused
    // by an idle loader as well.
    const std::vector<std::pair<const char*, std::function<bool()>>> refused = {
        {"restart from the start", [] { return LevelApi::Restart(true); }},
        {"load", [] { return LevelApi::LoadLevel(1); }},
        {"load out of range", [] { return LevelApi::LoadLevel(7); }},
        {"checked load", [] { return LevelApi::LoadLevelChecked(2); }},
    };
    for (const auto& [name, operation] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(operation());
        EXPECT_EQ(LevelApi::CheckpointState(), reached);
    }
    // The first restart must still finish as if nothing had been asked in between, with the same
    // checkpoint object and without a leftover cursor lock.
    Settle();
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_EQ(LevelApi::CheckpointState(), reached);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(LevelApiTest, ContinueLoadsTheHighestUnlockedLevel) {
    StartGame();
    // Level 1 is chosen because a new save holds 0, so loading the first level by default would
    // not pass.
    LevelApi::SetHighestUnlocked(1);
    MakeComponent<SceneLoadTrigger>("Buttons")->Continue();
    EXPECT_EQ(CurrentKey(), "Level1");
}

}  // namespace
}  // namespace corvane::testing
