/*
 * Runs one failure check on two different trigger components by hiding them behind a small struct
 * of callbacks. Each maker builds a fully set up object and returns callbacks that take a setting
 * away or send in a collider. The test expects a missing setting to raise before a journal line is
 * written or a load begins, so that a failed entry leaves nothing half done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/levels/LevelExit.h"
#include "foundation/levels/LevelStarted.h"
#include "foundation/levels/LevelTrigger.h"
#include "foundation/scenes/SceneLoader.h"
#include "platform/core/Errors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sound/SoundEvent.h"
#include "tests/foundation/levels/LevelFlowFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The two places the player enters to move on: the level's exit and the loading scene's door.
class LevelEntryTest : public LevelFlowFixture {
protected:
    struct Entry {
        const char* component;
        std::function<void()> unsetCarryAchievement;
        std::function<void()> unsetSound;
        std::function<void(Collider&)> enter;
    };

    Entry MakeExit() {
        auto object = MakeObject("Exit");
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
        const Ref<LevelExit> exit = object->AddComponent<LevelExit>();
        exit->tag = playerTag;
        exit->exitSound = SoundEvent("Play_Exit");
        exit->carryAchievement = carryAchievement;
        exit->OnLevelStarted(LevelStarted(2));
        // If the exit got as far as announcing itself, this line would land in the journal and
        // fail the test's check that it is empty.
        exit->Exited.Add(static_cast<const void*>(this), [] { Journal().push_back("exited"); });
        // The callbacks hold the component reference by value, so they still work after this
        // function has returned.
        return {"exit", [exit] { exit->carryAchievement = nullptr; }, [exit] { exit->exitSound = SoundEvent(); },
                [exit](Collider& other) { exit->OnTriggerEnter(other); }};
    }

    Entry MakeTrigger() {
        auto object = MakeObject("Level Trigger");
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
        const Ref<LevelTrigger> trigger = object->AddComponent<LevelTrigger>();
        trigger->tag = playerTag;
        trigger->sound = SoundEvent("Play_Trigger");
        trigger->carryAchievement = carryAchievement;
        return {"trigger", [trigger] { trigger->carryAchievement = nullptr; },
                [trigger] { trigger->sound = SoundEvent(); },
                [trigger](Collider& other) { trigger->OnTriggerEnter(other); }};
    }
};

TEST_F(LevelEntryTest, AnUnsetSoundOrCarryAchievementFailsATaggedEntryBeforeAnythingHappens) {
    StartGame();
    // Both makers finish before the first pass, so the two objects exist side by side and share
    // one journal and one loader.
    for (const Entry& entry : {MakeExit(), MakeTrigger()}) {
        SCOPED_TRACE(entry.component);
        entry.unsetCarryAchievement();
        EXPECT_THROW(entry.enter(*playerCollider), NullReferenceError);
        // The achievement is not put back, so this second entry runs with both settings missing.
        entry.unsetSound();
        EXPECT_THROW(entry.enter(*playerCollider), NullReferenceError);
        // An untagged entry reads neither.
        EXPECT_NO_THROW(entry.enter(*stranger));
        EXPECT_TRUE(Journal().empty()) << "nothing announced";
        EXPECT_FALSE(SceneLoader::IsLoading());
    }
}

}  // namespace
}  // namespace corvane::testing
