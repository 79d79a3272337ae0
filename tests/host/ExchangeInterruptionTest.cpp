/*
 * Breaks off a running exchange in many ways and checks that the player of the next level has full
 * control. The table test loads a level, fires at a pillar to start the exchange, applies one
 * Interruption, then loads or restarts the level and calls ExpectPlayerInControl(). A separate
 * test takes the way through the death menu, whose page restarts the level. Both first assert that
 * the exchange has taken control, since otherwise there would be nothing to interrupt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/input/InputService.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/scenes/SceneLoader.h"
#include "frontend/actions/RestartMenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "host/demo/DemoContent.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/LevelKit.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundBank.h"
#include "platform/system/Application.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangeableCharacter.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/health/PlayerHealth.h"
#include "player/movement/PlayerMover.h"
#include "tests/support/EngineFixture.h"

#include "tests/host/DemoLevelFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

using ExchangeInterruptionTest = DemoLevelFixture;

// The order matters: InterruptionName() uses the value as an index into its table of names. A new
// entry needs a name at the same position and a place in the list of test values.
enum class Interruption {
    Finished,
    Cancelled,
    LevelLoaded,
    LevelRestarted,
    PlayerDestroyed,
    PlayerDeactivated,
    CharacterDisabled,
    ExchangeSystemDestroyed,
    ExchangeSystemDeactivated,
    ExchangeRoutinesStopped,
    PlayerKilledThenLevelLoaded,
    PlayerKilledThenRestarted,
};

class ExchangeInterruptionTableTest : public ExchangeInterruptionTest,
                                      public ::testing::WithParamInterface<Interruption> {
protected:
    // Looked up on each call, so a manager that was destroyed or replaced along with its level is
    // not held on to.
    static Ref<ExchangeManager> Manager() { return Engine::Current().FindObjectOfType<ExchangeManager>(); }

    // Interrupts the running exchange; true when the level load that follows is a restart.
    bool Interrupt(Interruption interruption) {
        switch (interruption) {
            case Interruption::Finished:
                // Three seconds let the exchange run to its own end, which is the undisturbed case
                // the others compare with.
                TickSeconds(3.0f);
                break;
            case Interruption::Cancelled:
                // front() needs a running exchange; the test asserts that there is one before it
                // calls Interrupt().
                Manager()->running().front()->Cancel();
                break;
            case Interruption::LevelLoaded:
                // Nothing is done here, because the level load that follows in the test is itself
                // the interruption. LevelRestarted works the same way, with the restart.
                break;
            case Interruption::LevelRestarted:
                return true;
            case Interruption::PlayerDestroyed:
                Object::Destroy(Player()->gameObject());
                break;
            case Interruption::PlayerDeactivated:
                Player()->gameObject()->SetActive(false);
                break;
            case Interruption::CharacterDisabled:
                Player()->SetEnabled(false);
                break;
            case Interruption::ExchangeSystemDestroyed:
                Object::Destroy(Manager()->gameObject());
                break;
            case Interruption::ExchangeSystemDeactivated:
                Manager()->gameObject()->SetActive(false);
                break;
            case Interruption::ExchangeRoutinesStopped:
                // Stops the manager's routines while its object stays alive and active, unlike the
                // two cases above.
                Manager()->StopAllCoroutines();
                break;
            case Interruption::PlayerKilledThenLevelLoaded:
            case Interruption::PlayerKilledThenRestarted:
                PlayerHealth::Kill(DeathCause::Killed);
                // The exchange ends while the player lies dead: no control comes back to it.
                TickSeconds(3.0f);
                EXPECT_TRUE(ControlTaken());
                // Both deaths share the steps above and differ only in this result, which makes
                // the test restart or load.
                return interruption == Interruption::PlayerKilledThenRestarted;
        }
        return false;
    }
};

TEST_P(ExchangeInterruptionTableTest, ThePlayerOfTheNextLevelWalksJumpsAndFires) {
    LoadLevel();
    MakePillar();
    Tick();
    Fire();
    // Long enough for the exchange to take control and short enough that it is still running when
    // it is interrupted.
    TickSeconds(0.1f);
    ASSERT_TRUE(ControlTaken()) << "the exchange took control";
    ASSERT_FALSE(Manager()->running().empty());

    if (Interrupt(GetParam())) {
        // A restart is requested from LevelApi and gets three seconds to finish before control is
        // checked.
        ASSERT_TRUE(LevelApi::Restart(true));
        TickSeconds(3.0f);
    } else {
        // One frame passes in the old level, so the interruption takes effect there before the
        // next load begins.
        Tick();
        LoadLevel();
    }
    ExpectPlayerInControl();
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

std::string InterruptionName(const ::testing::TestParamInfo<Interruption>& info) {
    // Indexed by the enum's value: ExchangeSystemDestroyed is 7 and gives "SystemDestroyed".
    // GoogleTest needs these names to be unique and free of spaces and punctuation.
    static constexpr const char* kNames[] = {"Finished",          "Cancelled",        "LevelLoaded",
                                             "LevelRestarted",    "PlayerDestroyed",  "PlayerDeactivated",
                                             "CharacterDisabled", "SystemDestroyed",  "SystemDeactivated",
                                             "RoutinesStopped",   "KilledThenLoaded", "KilledThenRestarted"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, ExchangeInterruptionTableTest,
    ::testing::Values(Interruption::Finished, Interruption::Cancelled, Interruption::LevelLoaded,
                      Interruption::LevelRestarted, Interruption::PlayerDestroyed, Interruption::PlayerDeactivated,
                      Interruption::CharacterDisabled, Interruption::ExchangeSystemDestroyed,
                      Interruption::ExchangeSystemDeactivated, Interruption::ExchangeRoutinesStopped,
                      Interruption::PlayerKilledThenLevelLoaded, Interruption::PlayerKilledThenRestarted),
    InterruptionName);

// The death, as the game builds it: the slow motion opens a death menu whose page freezes the game like the
// pause page (and runs at normal speed again when hidden) and offers the restart.
TEST_F(ExchangeInterruptionTest, AfterADeathDuringAnExchangeTheDeathMenusRestartGivesAPlayerInControl) {
    // The start scene's menus are gone with it.
    LoadLevel();
    // Remembered so that it can be made active again once the menus are built.
    const Scene level = SceneManager::GetActiveScene();
    // New objects go into the active scene. The menu stack and the death page are created in the
    // persistent scene so that they outlive the level that the restart replaces.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName(SceneLoader::kPersistentSceneKey));
    MakeComponent<MenuStack>("Menu Stack");
    auto page = demo::MakeDeathMenu();
    // The level must be active again before the pillar is made, so that the pillar belongs to the
    // level and goes with it.
    SceneManager::SetActiveScene(level);
    ASSERT_TRUE(Player()->GetComponent<PlayerHealth>()) << "the demo's player has its health";
    MakePillar();
    Tick();
    Fire();
    TickSeconds(0.1f);
    ASSERT_TRUE(ControlTaken());

    PlayerHealth::Kill(DeathCause::Killed);
    // Gives the death's slow motion time to run out and open the menu.
    TickSeconds(3.0f);
    ASSERT_EQ(MenuStack::Current(), page->Menu);
    EXPECT_TRUE(ControlTaken()) << "no control for the dead";

    page->Restart();
    TickSeconds(3.0f);
    EXPECT_FALSE(MenuStack::IsAnyOpen());
    // The death page froze the game, so a time scale other than 1 would mean that the freeze
    // outlasted the menu.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ExpectPlayerInControl();
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
