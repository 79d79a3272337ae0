/*
 * Checks which lock state the cursor ends up in when requests from CursorForDevice meet each other
 * or a level load's lock. The tests send gamepad and mouse input, open and close pages through
 * MenuStack or call the component directly, and then read the static Cursor::lockState(). While a
 * page is open, a gamepad press locks the cursor and mouse movement frees it; once the page is
 * closed, the component must have no more say.
 */
#include "frontend/pause/CursorForDevice.h"

#include <gtest/gtest.h>

#include "foundation/levels/LevelApi.h"
#include "platform/system/Cursor.h"
#include "tests/frontend/pause/PauseFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class CursorForDeviceTest : public PauseFixture {
protected:
    // The tick gives the page and the component a frame to start before a test sends input.
    Ref<MenuPage> MakeCursorPage(const std::string& name, MenuStartState startState) {
        auto menu = MakeMenu(name);
        auto page = MakePage(menu, startState);
        cursor = page->gameObject()->AddComponent<CursorForDevice>();
        Tick();
        return page;
    }

    void UseGamepad() { Tap(gamepad->GetChildControl("buttonSouth")); }
    void UseMouse() {
        InputDriver::Move(mouse->GetChildControl("delta"), Vector2(4.0f, 0.0f));
        Tick();
    }

    Ref<CursorForDevice> cursor;
};

TEST_F(CursorForDeviceTest, AStartOpenPageFollowsTheDeviceAndTheClosedPageLetsGo) {
    auto page = MakeCursorPage("Main", MenuStartState::StartOpen);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "no device used yet";
    UseGamepad();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    UseMouse();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);

    // Below it, a level load holds the cursor locked; the page outranks it until the page closes.
    const Ref<Object> loader(tracker.Get());
    CursorLockManager::AddLock(loader, CursorLockMode::Locked, LevelApi::kLoadCursorLockPriority);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    MenuStack::Close(page->Menu);
    Tick(2);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    CursorLockManager::RemoveLock(loader);
    UseGamepad();
    UseMouse();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_FALSE(log().Contains(LogType::Warning, "")) << "every lock replaced, none refused";
}

TEST_F(CursorForDeviceTest, AStartClosedPageTakesTheCursorFromItsOpeningWithTheCurrentDevice) {
    auto page = MakeCursorPage("Options", MenuStartState::StartClosed);
    UseGamepad();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    // No input follows the opening, so the Locked result rests on the gamepad press made while the
    // page was still closed.
    MenuStack::Open(page->Menu);
    Tick(2);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

    // Opened twice without a close (nested pages): a single close still stops it following the device.
    cursor->OnMenuOpened();
    cursor->OnMenuClosed();
    // The gamepad comes last because it would lock a cursor that still followed the device; ending
    // on the mouse would give None either way.
    UseMouse();
    UseGamepad();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(CursorForDeviceTest, SceneTargetsReplaceOrDropTheLock) {
    cursor = MakeComponent<CursorForDevice>("Cursor");
    cursor->LockCursor();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    cursor->FreeCursor();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    // Locked again so that ReleaseCursor has a lock to drop; after FreeCursor the state was None
    // already.
    cursor->LockCursor();
    cursor->ReleaseCursor();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_FALSE(log().Contains(LogType::Warning, ""));
}

}  // namespace
}  // namespace corvane::testing
