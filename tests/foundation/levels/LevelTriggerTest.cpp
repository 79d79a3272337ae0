#include "foundation/levels/LevelTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sound/SoundTestView.h"
#include "platform/store/StoreTestView.h"
#include "tests/foundation/levels/LevelFlowFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

class LevelTriggerTest : public LevelFlowFixture {
protected:
    // A trigger in the scene being built (or the test's scene).
    Ref<LevelTrigger> MakeTrigger() {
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
    LevelJournal::SceneContent()[LevelSceneRequest::kLoadingSceneName] = [this] { trigger = MakeTrigger(); };
    StartGame();
    ASSERT_TRUE(LevelApi::LoadLevel(2));
    Track(std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest()));
    Settle();
    ASSERT_EQ(Count("ready Level2"), 1);
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->readyRequest());
    Journal().clear();

    trigger->OnTriggerEnter(*stranger);
    Tick(5);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(SoundTestView::PostedOn(trigger->gameObject()).empty());

    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_FALSE(trigger->readyRequest());
    // A second entry while the activation runs only plays the sound again.
    trigger->OnTriggerEnter(*playerCollider);
    Tick(2);
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(SoundTestView::PostedOn(trigger->gameObject()), (Lines{"Play_Trigger", "Play_Trigger", "Play_Trigger"}));
    Tick(10);

    EXPECT_FALSE(trigger);  // unloaded with its scene
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(Journal(), (Lines{"out", "loaded Level2", "unloaded LoadingScene", "activated Level2 for Level2",
                                "completed Level2", "in"}));
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());
}

TEST_F(LevelTriggerTest, BeforeALevelIsReadyAnEntryOnlyPlaysTheSoundAndRewardsACarriedBody) {
    trigger = MakeTrigger();
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(SoundTestView::PostedOn(trigger->gameObject()), (Lines{"Play_Trigger"}));
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());

    grabber->Grab(crate);
    ASSERT_TRUE(grabber->IsHolding());
    trigger->OnTriggerEnter(*playerCollider);
    EXPECT_EQ(StoreTestView::SetAchievementCalls(), (Lines{"ACH_CARRIED"}));
    EXPECT_FALSE(SceneLoader::IsLoading());
}

TEST_F(LevelTriggerTest, AnUnsetSoundOrCarryAchievementFailsATaggedEntry) {
    trigger = MakeTrigger();
    trigger->carryAchievement = nullptr;
    EXPECT_THROW(trigger->OnTriggerEnter(*playerCollider), NullReferenceError);
    trigger->sound = SoundEvent();
    EXPECT_THROW(trigger->OnTriggerEnter(*playerCollider), NullReferenceError);
    // An untagged entry reads neither.
    EXPECT_NO_THROW(trigger->OnTriggerEnter(*stranger));
}

}  // namespace
}  // namespace corvane::testing
