/*
 * Kills the player in the third level, cuts the death sequence short in one of several ways, and
 * checks that the level that follows and one more after it run at normal speed with input enabled.
 * The parameter picks the moment and the means of the interruption, while the checks at the end
 * are shared. A separate test presses restart again while the first restart is still loading. All
 * of it runs on the demo content that the base fixture builds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/input/InputService.h"
#include "foundation/levels/CheckpointState.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/scenes/SceneLoader.h"
#include "frontend/menu/MenuStack.h"
#include "host/demo/DemoLevels.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "player/health/PlayerHealth.h"
#include "tests/host/DemoLevelFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The third level's death: the slow motion, then the death menu whose page freezes the game and offers the
// retry. Whatever cuts it short, the levels after it play at normal speed with the player's input.
enum class Interruption {
    RestartedUnderDeathMenu,
    LoadedUnderDeathMenu,
    RestartedDuringSlowMotion,
    LoadedDuringSlowMotion,
    LoadedBeforeDeathMenuOpens,
    RetryPressedTwice,
};

class DeathInterruptionTest : public DemoLevelFixture, public ::testing::WithParamInterface<Interruption> {
protected:
    // The stack may have no current menu, so that is tested before its name is read.
    static bool DeathMenuShown() { return MenuStack::Current() && MenuStack::Current()->name() == "Death"; }

    // Looks the button up by name among the buttons found at the moment of the call, so the death
    // menu must be open first. Returns an empty reference when there is no match.
    static Ref<Button> RetryButton() {
        for (const Ref<Button>& button : Engine::Current().FindObjectsOfType<Button>()) {
            if (button->name() == "Retry Button") {
                return button;
            }
        }
        return {};
    }

    // Checks what a death can leave behind: an open menu, a changed time scale and disabled
    // gameplay input.
    void ExpectFreshLevelPlays(const char* scene) {
        EXPECT_EQ(SceneManager::GetActiveScene().name(), scene);
        EXPECT_FALSE(MenuStack::IsAnyOpen());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(InputService::GameplayInputEnabled());
    }
};

TEST_P(DeathInterruptionTest, EveryLaterLevelPlaysAtNormalSpeedWithInput) {
    LoadLevel(demo::kThirdLevelScene);
    PlayerHealth::Kill(DeathCause::Killed);
    // The load cases go to the second level; the cases that restart or retry replace this with the
    // third, where the player died.
    const char* next = demo::kSecondLevelScene;
    switch (GetParam()) {
        case Interruption::RestartedUnderDeathMenu:
            TickSeconds(2.0f);
            ASSERT_TRUE(DeathMenuShown());
            ASSERT_EQ(Time::timeScale(), 0.0f);
            ASSERT_TRUE(LevelApi::Restart(true));
            next = demo::kThirdLevelScene;
            break;
        case Interruption::LoadedUnderDeathMenu:
            TickSeconds(2.0f);
            ASSERT_TRUE(DeathMenuShown());
            ASSERT_TRUE(LevelApi::LoadLevel(LevelApi::FindLevel(next)));
            break;
        case Interruption::RestartedDuringSlowMotion:
            // Short enough to land inside the slow motion, before the death menu stops time
            // completely.
            TickSeconds(0.3f);
            ASSERT_LT(Time::timeScale(), 1.0f);
            ASSERT_TRUE(LevelApi::Restart(true));
            next = demo::kThirdLevelScene;
            break;
        case Interruption::LoadedDuringSlowMotion:
            TickSeconds(0.3f);
            ASSERT_TRUE(LevelApi::LoadLevel(LevelApi::FindLevel(next)));
            break;
        case Interruption::LoadedBeforeDeathMenuOpens:
            // The moment has ended and asked for the death menu, which the stack has not opened yet.
            for (int i = 0; i < 200 && !log().Contains(LogType::Log, "Open requested: 'Death'"); ++i) {
                Tick();
            }
            ASSERT_FALSE(DeathMenuShown());
            ASSERT_TRUE(LevelApi::LoadLevel(LevelApi::FindLevel(next)));
            break;
        case Interruption::RetryPressedTwice: {
            TickSeconds(2.0f);
            ASSERT_TRUE(DeathMenuShown());
            const Ref<Button> retry = RetryButton();
            ASSERT_TRUE(retry);
            retry->onClick().Invoke();
            // No frame passes between the two presses, so the second arrives before the first
            // restart has had a frame to progress.
            retry->onClick().Invoke();
            next = demo::kThirdLevelScene;
            break;
        }
    }
    TickSeconds(3.0f);
    ExpectFreshLevelPlays(next);
    // A further ordinary load shows whether anything from the interrupted death survives into a
    // later level.
    LoadLevel();
    ExpectFreshLevelPlays(demo::kSecondLevelScene);
    ExpectPlayerInControl();
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

std::string InterruptionName(const ::testing::TestParamInfo<Interruption>& info) {
    // Indexed by the enum's numeric value, so the order must match the enumerators:
    // LoadedDuringSlowMotion is 3 and picks the fourth name. A new enumerator needs an entry here,
    // a case in the switch and a place in the value list below.
    static constexpr const char* kNames[] = {"RestartedUnderDeathMenu",    "LoadedUnderDeathMenu",
                                             "RestartedDuringSlowMotion",  "LoadedDuringSlowMotion",
                                             "LoadedBeforeDeathMenuOpens", "RetryPressedTwice"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Interruptions, DeathInterruptionTest,
                         ::testing::Values(Interruption::RestartedUnderDeathMenu, Interruption::LoadedUnderDeathMenu,
                                           Interruption::RestartedDuringSlowMotion,
                                           Interruption::LoadedDuringSlowMotion,
                                           Interruption::LoadedBeforeDeathMenuOpens, Interruption::RetryPressedTwice),
                         InterruptionName);

using LevelRestartTest = DemoLevelFixture;

// A restart pressed again while the first one still loads is refused; the level it lands in keeps the checkpoint
// state its checkpoint records into.
TEST_F(LevelRestartTest, ASecondRestartWhileTheFirstLoadsLeavesTheCheckpointToRecord) {
    LoadLevel(demo::kThirdLevelScene);
    ASSERT_TRUE(LevelApi::Restart(true));
    bool refused = false;
    // Advances single frames to catch one where a checkpoint state exists while the load still
    // runs. A longer wait could skip past it.
    for (int i = 0; i < 400 && SceneLoader::IsLoading(); ++i) {
        Tick();
        if (LevelApi::CheckpointState() && SceneLoader::IsLoading()) {
            EXPECT_FALSE(LevelApi::Restart(true));
            // Tells this exit from the loop apart from the load finishing or the frames running
            // out.
            refused = true;
            break;
        }
    }
    ASSERT_TRUE(refused) << "the level started while its load still ran";
    ASSERT_TRUE(LevelApi::CheckpointState());
    TickSeconds(3.0f);
    // Checked again after the wait, since the refused restart must not have cleared the state that
    // the checkpoint records into.
    ASSERT_TRUE(LevelApi::CheckpointState());
    EXPECT_TRUE(LevelApi::CheckpointState()->Value.has_value()) << "the level's checkpoint was recorded";
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
