/*
 * Polls the pause and back actions each frame, listens for device changes, and turns them into
 * requests to the shared menu stack. No open flag is kept here: the stack is asked each time, so
 * menus opened or closed elsewhere are taken into account. Toggle goes to Close when any menu is
 * open and to Open otherwise. Both Toggle and Back close through Close, which is where blocking
 * menus are respected.
 */
#include "frontend/pause/PauseMenuController.h"

#include <algorithm>
#include <string>

#include "foundation/input/InputService.h"
#include "frontend/menu/MenuLog.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr const char* kOpening = "Pause: opening the pause menu.";
constexpr const char* kClosing = "Pause: closing all menus.";
constexpr const char* kBlocked = "Pause: nothing closes while a blocking menu is on top: ";

void Info(const std::string& text, const Object* context) {
    Debug::Log(MenuLog::kPrefix + text, context);
}

void EnableAction(const Ref<InputActionReference>& reference) {
    const std::shared_ptr<InputAction>& action = reference->action();
    if (!action) {
        throw NullReferenceError("The input-action reference '" + reference->name() + "' names no action.");
    }
    action->Enable();
}

}  // namespace

void PauseMenuController::OnEnable() {
    EnableAction(PauseAction);
    // Reached only once the pause action has been enabled, so an unset action raises its error
    // before anything is subscribed.
    deviceChange_ = InputSystem::onDeviceChange.Subscribe(this, &PauseMenuController::OnDeviceChange);
}

void PauseMenuController::OnDisable() {
    deviceChange_.Reset();
}

void PauseMenuController::Update() {
    // Pause is tested first, so a control bound to both actions toggles once instead of also going
    // back in the same frame.
    if (InputService::WasPressedThisFrame(PauseAction)) {
        Toggle();
    } else if (InputService::WasPressedThisFrame(BackAction)) {
        Back();
    }
}

void PauseMenuController::OnDeviceChange(const std::shared_ptr<InputDevice>&, InputDeviceChange change) {
    // With a menu already showing, a lost device must not stack the pause menu on top of it.
    if (change == InputDeviceChange::Disconnected && !MenuStack::IsAnyOpen()) {
        Open();
    }
}

void PauseMenuController::Toggle() {
    if (MenuStack::IsAnyOpen()) {
        Close();
    } else {
        Open();
    }
}

void PauseMenuController::Open() {
    Info(kOpening, this);
    // The root goes first so that the pause menu ends up above it, which is the state Back tests
    // for.
    MenuStack::Open(PauseRootMenu);
    MenuStack::Open(PauseMenu);
}

void PauseMenuController::Back() {
    // Engine equality: with no pause menu configured, an empty stack counts as the pause menu on top.
    if (MenuStack::Current() == PauseMenu) {
        Close();
    }
}

void PauseMenuController::Close() {
    const Ref<Menu> top = MenuStack::Current();
    // A null top, as with an empty stack, matches only an unset entry in the list, and the message
    // then names it 'none'.
    if (std::find(BlockingMenus.begin(), BlockingMenus.end(), top) != BlockingMenus.end()) {
        Info(std::string(kBlocked) + "'" + (top ? top->name() : std::string("none")) + "'.", this);
        return;
    }
    Info(kClosing, this);
    MenuStack::CloseAll();
}

}  // namespace corvane
