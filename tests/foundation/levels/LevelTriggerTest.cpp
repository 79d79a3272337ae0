/*
 * Tests the trigger that sends a player from the loading scene into the waiting level. The tests
 * call OnTriggerEnter directly with a chosen collider, so no physics step is involved. An entry by
 * a collider with the player tag plays the sound, rewards a carried body and, if a request is
 * ready, activates it. The checks read the journal, the posted sounds and the recorded achievement
 * calls.
 */
#include "foundation/levels/LevelTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sound/SoundTestView.h"
#include "platform/store/StoreTestView.h"
#include "player/movement/PlayerMover.h"
#include "tests/foundation/levels/LevelFlowFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class LevelTriggerTest : public LevelFlowFixture {
protected:
    // A trigger in the scene being built (or the test's scene).
    Ref<LevelTrigger> MakeTrigger() {
        // The object is created in whichever scene is current, so calling this from scene content
        // ties the trigger's lifetime to that scene.
        auto object = GameObject::Create("Level Trigger");
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto made = object->AddComponent<LevelTrigger>();
        made->tag = playerTag;
        made->sound = SoundEvent("Play_Trigger");
        made->carryAchievement = carryAchievement;
        return made;
    }

    static long Count(const std::string& line) { return std::count(Journal().begin(), Journal().end(), line); }

    Ref<LevelTrigger> trigger;
};

TEST_F(LevelTriggerTest, WalkingInActivatesTheWaitingLevelOnceAndOutlivesTheLoadingScene) {
    // The trigger is made while the loading scene is built, so it exists before the request
    // becomes ready and can pick it up.
    LevelJournal::SceneContent()[LevelSceneRequest::kLoadingSceneName] = [this] { trigger = MakeTrigger(); };
    StartGame();
    ASSERT_TRUE(LevelApi::LoadLevel(2));
    Track(std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest()));
    Settle();
    ASSERT_EQ(Count("ready Level2"), 1);
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->readyRequest());
    Journal().clear();

    // The stranger has no tag, so the entry must cause neither a sound nor any scene step.
    trigger->OnTriggerEnter(*stranger);
    Tick(5);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(SoundTestView::PostedOn(trigger->gameObject()).empty());

    trigger->OnTriggerEnter(*playerCollider);
    // The trigger lets go of the request on the first entry, which leaves later entries nothing to
    // activate.
    EXPECT_FALSE(trigger->readyRequest());
    // A second entry while the activation runs only plays the sound again.
    trigger->OnTriggerEnter(*playerCollider);
    // Two ticks put the third entry in the middle of the activation while the trigger still
    // exists; its sounds must be read before the loading scene is unloaded.
    Tick(2);
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(SoundTestView::PostedOn(trigger->gameObject()), (Lines{"Play_Trigger", "Play_Trigger", "Play_Trigger"}));
    Tick(10);

    EXPECT_FALSE(trigger);  // unloaded with its scene
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(Journal(), (Lines{"out", "loaded Level2", "unloaded LoadingScene", "activated Level2 for Level2",
                                "completed Level2", "in"}));
    // The player walked in with empty hands, so no achievement is set.
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());
}

TEST_F(LevelTriggerTest, TheSpawnedPlayerWalksFromTheLoadingSceneIntoTheLevelOnce) {
    LevelJournal::SceneContent()[LevelSceneRequest::kLoadingSceneName] = [this] {
        trigger = MakeTrigger();
        prefabs.MakeSpawnPoint("Loading spawn", {2, 0, 0});
    };
    LevelJournal::SceneContent()["Level2"] = [this] { prefabs.MakeSpawnPoint("Level spawn", {9, 0, 0}); };
    StartGame();
    AddPlayerSpawner(prefabs);
    ASSERT_TRUE(LevelApi::LoadLevel(2));
    Settle();
    // Searches anew on each call, because the player found before the activation is not the one
    // found after it.
    const auto players = [] { return Engine::Current().FindObjectsOfType<PlayerMover>(); };
    ASSERT_EQ(players().size(), 1u);
    const Ref<PlayerMover> walker = players()[0];
    EXPECT_EQ(walker->gameObject()->scene().name(), LevelSceneRequest::kLoadingSceneName);

    const Ref<Collider> body = walker->GetComponent<Collider>();
    trigger->OnTriggerEnter(*body);
    // Both entries fall in the same frame, yet the level may be activated just once.
    trigger->OnTriggerEnter(*body);
    Tick(10);

    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(Count("activated Level2 for Level2"), 1);
    // The loading scene's player went with its scene; the level has its own, at its own spawn point.
    ASSERT_EQ(players().size(), 1u);
    EXPECT_EQ(players()[0]->gameObject()->scene().name(), "Level2");
    // The position 9 comes from the level's spawn point; 2 would mean the loading scene's point
    // was used.
    EXPECT_EQ(players()[0]->transform()->position().x, 9.0f);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(LevelTriggerTest, BeforeALevelIsReadyAnEntryOnlyPlaysTheSoundAndRewardsACarriedBody) {
    // No game is started and no level is loaded, so the trigger has no request to activate.
    trigger = MakeTrigger();
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(SoundTestView::PostedOn(trigger->gameObject()), (Lines{"Play_Trigger"}));
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());

    grabber->Grab(crate);
    // Without a held crate the next entry would prove nothing about carrying, so the test stops
    // here if the grab failed.
    ASSERT_TRUE(grabber->IsHolding());
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(StoreTestView::SetAchievementCalls(), (Lines{"ACH_CARRIED"}));
    EXPECT_FALSE(SceneLoader::IsLoading());
}

}  // namespace
}  // namespace corvane::testing
