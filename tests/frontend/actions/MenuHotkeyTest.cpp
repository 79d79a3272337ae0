/*
 * Checks how a hotkey shares its key press with the menu stack: the press first acts as a back
 * request, and the hotkey's own menu opens only when no open page took that request. The fixture
 * provides a top page with a switchable back handler and a second page for the hotkey's menu.
 * Tests read the list of open menus and the log to see which of the two ways was taken.
 */
#include "frontend/actions/MenuHotkey.h"

#include <gtest/gtest.h>

#include "tests/frontend/pause/PauseFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Menus = std::vector<Ref<Menu>>;

// An options hotkey on F1, and a top page that may answer back itself.
class MenuHotkeyTest : public PauseFixture {
protected:
    MenuHotkeyTest() {
        top = MakeMenu("Top");
        options = MakeMenu("Options");
        topPage = MakePage(top);
        backHandler = topPage->gameObject()->AddComponent<MenuBackRecorder>();
        MakePage(options);
        auto object = MakeObject("Hotkey");
        // Kept inactive until both fields are set, so its first enable already finds the action
        // and the menu.
        object->SetActive(false);
        hotkey = object->AddComponent<MenuHotkey>();
        hotkey->Action = KeyAction("f1");
        hotkey->Menu = options;
        object->SetActive(true);
        Tick();
    }

    void PressHotkey() {
        TapKey("f1");
        // The stack's changes are queued, so frames must pass before the list is read.
        Tick(2);
    }

    Ref<Menu> top, options;
    Ref<MenuPage> topPage;
    Ref<MenuBackRecorder> backHandler;
    Ref<MenuHotkey> hotkey;
};

TEST_F(MenuHotkeyTest, WithNoMenuOpenTheHotkeyOpensItsMenu) {
    EXPECT_TRUE(hotkey->Action->action()->enabled());
    PressHotkey();
    EXPECT_EQ(Listed(), (Menus{options}));
    EXPECT_TRUE(log().Contains(LogType::Log, "Hotkey: opening 'Options'"));
    // Pressed again it acts as back and closes it.
    PressHotkey();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(MenuHotkeyTest, ABackRequestTheTopPageTakesKeepsTheHotkeyMenuClosed) {
    struct Case {
        const char* name;
        bool handlerConsumes;
        Menus listed;
    };
    // In both cases the top page takes the request, by its handler or by closing. Even when
    // closing leaves the list empty, the same press must not open the options.
    const Case cases[] = {{"the back handler consumes", true, {top}}, {"the page closes on back", false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuStack::Open(top);
        Tick();
        backHandler->consume = c.handlerConsumes;
        PressHotkey();
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_FALSE(log().Contains(LogType::Log, "Hotkey: opening"));
        // Empties the stack for the next case, since the first one leaves the top menu open.
        MenuStack::CloseAll();
        Tick();
    }
}

TEST_F(MenuHotkeyTest, WithoutAMenuTheHotkeyOnlyRequestsBack) {
    // Cleared after the hotkey was enabled, so the menu is looked up at the press.
    hotkey->Menu = Ref<Menu>();
    PressHotkey();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(log().Contains(LogType::Log, "Back not handled"));
    EXPECT_FALSE(log().Contains(LogType::Log, "Hotkey"));
}

}  // namespace
}  // namespace corvane::testing
