/*
 * Drives PauseMenuController with key presses, device disconnects and direct calls, and checks
 * which menus end up on the stack. Escape triggers the pause action and backspace the back action.
 * Menu requests are queued and carried out by later stack updates, so tests call Settle before
 * they read Listed(). The PausePage on the pause menu ties the stack to the time scale and the
 * gameplay input, which show whether the game is really frozen.
 */
#include "frontend/pause/PauseMenuController.h"

#include <gtest/gtest.h>

#include "frontend/pause/PausePage.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "tests/frontend/pause/PauseFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Menus = std::vector<Ref<Menu>>;

// The pause menu over its root, an options menu that opens above it and a blocking confirmation popup; the
// pause page freezes the game.
class PauseMenuControllerTest : public PauseFixture {
protected:
    PauseMenuControllerTest() {
        root = MakeMenu("Root");
        pause = MakeMenu("Pause");
        options = MakeMenu("Options");
        confirm = MakeMenu("Confirm");
        for (const auto& menu : {root, pause, options, confirm}) {
            auto page = MakePage(menu);
            if (menu == pause) {
                auto pausePage = page->gameObject()->AddComponent<PausePage>();
                pausePage->ShowSound = SoundEvent("Pause_Show");
                pausePage->HideSound = SoundEvent("Pause_Hide");
            }
        }
        auto object = MakeObject("Pause Controller");
        // The object stays inactive while the fields are filled, so that the controller first
        // becomes active with its actions and menus in place.
        object->SetActive(false);
        controller = object->AddComponent<PauseMenuController>();
        controller->PauseAction = KeyAction("escape");
        controller->BackAction = KeyAction("backspace");
        // Only the back action is enabled by hand; the first test expects the pause action to be
        // enabled without help from the fixture.
        controller->BackAction->action()->Enable();
        controller->PauseRootMenu = root;
        controller->PauseMenu = pause;
        controller->BlockingMenus = {confirm};
        object->SetActive(true);
        Tick();
    }

    // Enough stack updates for every queued command.
    void Settle() { Tick(4); }

    // A failed ASSERT returns from this helper only, so the calling test still runs on.
    void PauseGame() {
        TapKey("escape");
        Settle();
        ASSERT_EQ(Listed(), (Menus{root, pause}));
    }

    Ref<Menu> root, pause, options, confirm;
    Ref<PauseMenuController> controller;
};

TEST_F(PauseMenuControllerTest, ThePauseActionFreezesTheGameAndAgainClosesEveryMenuInOneUpdate) {
    EXPECT_TRUE(controller->PauseAction->action()->enabled());
    // Half speed differs from the normal 1, so the later check proves that the earlier scale came
    // back and not a default.
    Time::SetTimeScale(0.5f);
    PauseGame();
    EXPECT_EQ(MenuStack::Current(), pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(GameplayInputEnabled());

    // The options page above only covers the pause page: the game stays frozen under it.
    MenuStack::Open(options);
    Settle();
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // Three menus are open here. Two ticks, not the four of Settle, are too few to close them one
    // per tick, so an empty stack means they went together.
    InputDriver::Press(keyboard->GetChildControl("escape"));
    Tick(2);
    EXPECT_FALSE(MenuStack::IsAnyOpen());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(GameplayInputEnabled());
    EXPECT_TRUE(log().Contains(LogType::Log, "closing all menus"));
}

TEST_F(PauseMenuControllerTest, BackClosesOnlyWhileThePauseMenuIsOnTop) {
    PauseGame();
    MenuStack::Open(options);
    Settle();
    TapKey("backspace");
    Settle();
    EXPECT_EQ(Listed(), (Menus{root, pause, options})) << "the options menu is on top";

    MenuStack::Close(options);
    Settle();
    // With the pause menu on top again, one press empties the whole stack, the root included.
    TapKey("backspace");
    Settle();
    EXPECT_FALSE(MenuStack::IsAnyOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseMenuControllerTest, NothingClosesWhileABlockingMenuIsOnTop) {
    PauseGame();
    MenuStack::Open(confirm);
    Settle();
    TapKey("escape");
    Settle();
    EXPECT_EQ(Listed(), (Menus{root, pause, confirm}));
    EXPECT_TRUE(log().Contains(LogType::Log, "blocking menu is on top: 'Confirm'"));
    // The pause page is still open under the popup, so the game stays frozen.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(PauseMenuControllerTest, ADisconnectedDevicePausesOnlyAGameWithoutAMenu) {
    InputDriver::Disconnect(*gamepad);
    Settle();
    EXPECT_EQ(Listed(), (Menus{root, pause}));

    MenuStack::Open(options);
    Settle();
    InputDriver::Reconnect(*gamepad);
    Tick();
    // Cleared so that an entry from the first disconnect cannot match the search below.
    log().Clear();
    InputDriver::Disconnect(*gamepad);
    Settle();
    EXPECT_EQ(Listed(), (Menus{root, pause, options}));
    EXPECT_FALSE(log().Contains(LogType::Log, "opening the pause menu"));

    // A disabled controller no longer listens.
    MenuStack::CloseAll();
    Settle();
    InputDriver::Reconnect(*gamepad);
    Tick();
    // The stack is empty and the gamepad connected again, the state in which the first disconnect
    // opened the menu, so only the disabling can keep it closed now.
    controller->SetEnabled(false);
    InputDriver::Disconnect(*gamepad);
    Settle();
    EXPECT_FALSE(MenuStack::IsAnyOpen());
}

TEST_F(PauseMenuControllerTest, AnUnsetMenuRaisesANullReferenceErrorAfterTheRequestsBeforeIt) {
    struct Case {
        const char* name;
        bool unsetRoot;
        Menus opened;
    };
    // Open requests the root before the pause menu. Without a root it throws before any request,
    // so nothing opens; without a pause menu the root request is already queued and still takes
    // effect after the throw.
    const Case cases[] = {{"no root", true, {}}, {"no pause menu", false, {root}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->PauseRootMenu = c.unsetRoot ? Ref<Menu>() : root;
        controller->PauseMenu = c.unsetRoot ? pause : Ref<Menu>();
        EXPECT_THROW(controller->Open(), NullReferenceError);
        Settle();
        EXPECT_EQ(Listed(), c.opened);
        // Empties the stack so that the next case does not find the root of this one.
        MenuStack::CloseAll();
        Settle();
    }
}

}  // namespace
}  // namespace corvane::testing
