/*
 * Sends colliders into a level exit and follows the result through sounds, achievements, the
 * exit's announcement, the save file and the scene loader. The fixture starts a game, tells the
 * exit it belongs to level 2 and writes a known save, so a test begins with level 2 and the step
 * flag on disk. Handlers on the exit's event note in the journal what was on disk at that moment,
 * which is how the order of announcing, saving and loading is checked. A derived fixture adds a
 * narrator and an achievement for leaving while a line is playing.
 */
#include "foundation/levels/LevelExit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/levels/LevelExitSaver.h"
#include "foundation/levels/VoiceLineExitAchievement.h"
#include "foundation/scenes/AddressableSceneAsset.h"
#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Errors.h"
#include "platform/sound/SoundTestView.h"
#include "platform/store/StoreTestView.h"
#include "tests/foundation/levels/LevelFlowFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// A started game and an exit of the third level (index 2) in the test's scene, with both achievements.
class LevelExitTest : public LevelFlowFixture {
protected:
    LevelExitTest() {
        // Made before the start scene, which the next level load unloads.
        auto object = MakeObject("Exit");
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
        exit = object->AddComponent<LevelExit>();
        exit->tag = playerTag;
        exit->exitSound = SoundEvent("Play_Exit");
        exit->carryAchievement = carryAchievement;
        exit->exitAchievement = ScriptableObject::CreateInstance<Achievement>("Finished", "ACH_FINISHED");
        // The exit takes its level index from this event and works out the next level from it, so
        // index 2 leads to level 3.
        exit->OnLevelStarted(LevelStarted(2));
        exit->Exited.Add(static_cast<const void*>(this), [this] {
            // What had happened, and what was on disk, when the exit was announced.
            Journal().push_back("exited; highest on disk " + std::to_string(SavedData().highestUnlockedLevel) +
                                (SceneLoader::IsLoading() ? ", loading" : ""));
        });
        StartGame();
        Save().SetHighestUnlockedLevel(2);
        Save().SetLevelStepFlag(true);
        // Written out now so that the file differs from what the exit will save: the level should
        // go from 2 to 3 and the flag from true to false.
        Save().Save();
    }

    static SaveManager& Save() { return *SaveManager::Instance(); }
    // The events posted other than the audio host's own.
    static std::vector<std::string> Sounds() {
        std::vector<std::string> names = PostedEvents();
        std::erase_if(names, [](const std::string& name) { return name.ends_with("_Ambience"); });
        return names;
    }

    Ref<LevelExit> exit;
};

TEST_F(LevelExitTest, ATaggedEntryRewardsAnnouncesUnlocksSavesAndLoadsTheNextLevel) {
    // The trigger is called directly, without a physics step. No frame passes before the checks
    // below, so everything up to the load request has to happen inside this call.
    exit->OnTriggerEnter(*playerCollider);

    EXPECT_EQ(Sounds(), (Lines{"Play_Exit"}));
    const Ref<Transform> audio = AudioHost::Instance()->transform();
    // The sound is posted on a child of the audio host and not on the exit's own object.
    ASSERT_EQ(audio->childCount(), 1);
    EXPECT_EQ(SoundTestView::Posts().back().gameObject, audio->GetChild(0)->gameObject());
    EXPECT_EQ(StoreTestView::SetAchievementCalls(), (Lines{"ACH_FINISHED"}));
    // When the exit is announced the file still says 2 and no load is running, and "out" comes
    // after it. Listeners can therefore act before the new level is saved and the scenes change.
    EXPECT_EQ(Journal(), (Lines{"exited; highest on disk 2", "out"}));
    EXPECT_EQ(SavedData().highestUnlockedLevel, 3);
    EXPECT_FALSE(SavedData().levelStepFlag);
    EXPECT_EQ(SceneLoader::CurrentRequest()->Key(), "Level3");
    Settle();
    EXPECT_TRUE(IsLoaded("LoadingScene"));

    // The busy loader refuses what a second entry asks for; the rest repeats.
    SceneLoader::Load(std::make_shared<AddressableSceneRequest>("Start"));
    ASSERT_TRUE(SceneLoader::IsLoading());
    exit->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(log().Contains(LogType::Warning, "already loading"));
    EXPECT_EQ(Sounds(), (Lines{"Play_Exit", "Play_Exit"}));
}

TEST_F(LevelExitTest, AnExitLearnsItsLevelsIndexAtTheLevelStart) {
    Ref<LevelExit> levelExit;
    // Registered before the load, because this content is built when Level1 loads. The exit then
    // exists in the scene in time to hear the level start.
    LevelJournal::SceneContent()["Level1"] = [&] {
        levelExit = GameObject::Create("Level 1 Exit")->AddComponent<LevelExit>();
        prefabs.MakeSpawnPoint("Level 1 Spawn", {});
    };
    // This has to follow StartGame, since it adds components to the object that holds the LevelApi
    // instance.
    AddPlayerSpawner(prefabs);
    ASSERT_TRUE(LevelApi::LoadLevel(1));
    Settle();
    ASSERT_TRUE(levelExit);
    EXPECT_EQ(levelExit->levelIndex(), 1);
}

TEST_F(LevelExitTest, OnlyACarriedBodyUnlocksTheCarryAchievementAndUntaggedEntriesDoNothing) {
    exit->OnTriggerEnter(*stranger);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(SceneLoader::IsLoading());

    grabber->Grab(crate);
    exit->OnTriggerEnter(*playerCollider);
    // The carry achievement comes first and the exit's own second, and the comparison fails if the
    // order changes.
    EXPECT_EQ(StoreTestView::SetAchievementCalls(), (Lines{"ACH_CARRIED", "ACH_FINISHED"}));
}

TEST_F(LevelExitTest, ANextSceneAssetIsLoadedInsteadAndTheExitSavesNothing) {
    auto ending = ScriptableObject::CreateInstance<AddressableSceneAsset>("Ending");
    ending->scene = "Level0";
    exit->nextScene = ending;
    // The exit's own achievement is optional: with none set the entry still goes through and the
    // store is not called.
    exit->exitAchievement = nullptr;

    exit->OnTriggerEnter(*playerCollider);

    EXPECT_EQ(Sounds(), (Lines{"Play_Exit"}));
    EXPECT_EQ(Journal(), (Lines{"exited; highest on disk 2", "out"}));
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());
    EXPECT_EQ(SceneLoader::CurrentRequest()->Key(), "Level0");
    // With a scene of its own to load, the exit skips unlocking and saving, so the file still
    // holds the 2 and the true written by the constructor.
    EXPECT_EQ(SavedData().highestUnlockedLevel, 2);
    EXPECT_TRUE(SavedData().levelStepFlag);
}

TEST_F(LevelExitTest, TheLastLevelsExitLogsTheInvalidLevelAndLoadsNothing) {
    // This is index 4, the last of five levels, so the next one would be 5, which the level API
    // refuses before saving or loading.
    exit->OnLevelStarted(LevelStarted(kLevels - 1));
    exit->OnTriggerEnter(*playerCollider);
    EXPECT_TRUE(log().Contains(LogType::Error, "Invalid level index 5"));
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_EQ(SavedData().highestUnlockedLevel, 2);
}

TEST_F(LevelExitTest, TheSaverMarksEveryLevelUnlockedOnDiskBeforeTheNextSceneLoads) {
    auto saverObject = MakeObject("Saver");
    // Kept inactive until the exit is assigned, because the saver needs it at the moment it is
    // enabled. On an active object AddComponent would enable it first and fail.
    saverObject->SetActive(false);
    saverObject->AddComponent<LevelExitSaver>()->exit = exit;
    saverObject->SetActive(true);
    // Added after the saver was switched on, so this handler reports whether the saver's write had
    // already reached the disk.
    exit->Exited.Add(static_cast<const void*>(&saverObject),
                     [] { Journal().push_back(SavedData().allLevelsUnlocked ? "all unlocked on disk" : "not yet"); });

    exit->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(Journal(), (Lines{"exited; highest on disk 2", "all unlocked on disk", "out"}));

    // Without an exit, enabling fails.
    MakeObject("Lost Saver")->AddComponent<LevelExitSaver>();
    // The failure is logged as an exception and does not reach the caller, so the test counts log
    // entries and does not expect a throw.
    EXPECT_EQ(log().Count(LogType::Exception), 1);
}

class VoiceLineExitAchievementTest : public LevelExitTest {
protected:
    VoiceLineExitAchievementTest() {
        // The lengths are in milliseconds, so the intro lasts two seconds and the reply one.
        MakeNarrator({{"VO_Intro", 2000}, {"VO_LeftEarly", 1000}});
        auto object = GameObject::Create("Early Exit");
        object->SetActive(false);
        reward = object->AddComponent<VoiceLineExitAchievement>();
        reward->levelExit = exit;
        reward->achievement = ScriptableObject::CreateInstance<Achievement>("Early", "ACH_EARLY");
        reward->voiceEvent = SoundEvent("VO_LeftEarly");
        object->SetActive(true);
        // Removed so that the store calls show the early-exit achievement alone.
        exit->exitAchievement = nullptr;
    }

    Ref<VoiceLineExitAchievement> reward;
    // Play is given the address of this event, so it is a member and lives as long as the test.
    SoundEvent intro{"VO_Intro"};
};

TEST_F(VoiceLineExitAchievementTest, LeavingWhileTheNarratorSpeaksReplacesTheLineAndUnlocks) {
    std::vector<std::string> lines;
    VoiceLinePlayer::LineStarted.Add(static_cast<const void*>(this),
                                     [&](const std::string& line) { lines.push_back(line); });
    VoiceLinePlayer::Play(&intro);
    // No frame passes after Play, so the intro is still running when the player leaves.
    exit->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(lines, (Lines{"VO_Intro", "VO_LeftEarly"}));
    EXPECT_EQ(StoreTestView::SetAchievementCalls(), (Lines{"ACH_EARLY"}));
    // The event is static and the handler refers to the local list, so it must be taken off before
    // the list goes out of scope.
    VoiceLinePlayer::LineStarted.Remove(static_cast<const void*>(this));
}

TEST_F(VoiceLineExitAchievementTest, LeavingInSilenceDoesNothing) {
    VoiceLinePlayer::Play(&intro);
    // The intro ends after two seconds.
    TickSeconds(2.1f);
    ASSERT_FALSE(VoiceLinePlayer::IsPlaying());
    SoundTestView::ClearPosts();
    exit->OnTriggerEnter(*playerCollider);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());

    // Without an exit, enabling fails.
    MakeObject("Lost")->AddComponent<VoiceLineExitAchievement>();
    EXPECT_EQ(log().Count(LogType::Exception), 1);
}

}  // namespace
}  // namespace corvane::testing
