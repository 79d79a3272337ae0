/*
 * Polls one input action each frame and turns a press into either a step back in the menu stack or
 * the opening of a menu. OnEnable switches the action on for the polling; Trigger does not look at
 * the key, so it can also be called directly.
 */
#include "frontend/actions/MenuHotkey.h"

#include <string>

#include "foundation/input/InputService.h"
#include "frontend/menu/MenuLog.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

namespace {
constexpr const char* kOpening = "Hotkey: opening ";
}  // namespace

void MenuHotkey::OnEnable() {
    const std::shared_ptr<InputAction>& action = Action->action();
    if (!action) {
        throw NullReferenceError("The input-action reference '" + Action->name() + "' names no action.");
    }
    action->Enable();
}

void MenuHotkey::Update() {
    if (InputService::WasPressedThisFrame(Action)) {
        Trigger();
    }
}

void MenuHotkey::Trigger() {
    // True means the press is used up; going on would also open Menu in answer to the same press.
    if (MenuStack::Back()) {
        return;
    }
    if (!Menu) {
        return;
    }
    Debug::Log(std::string(MenuLog::kPrefix) + kOpening + "'" + Menu->name() + "'.", this);
    MenuStack::Open(Menu);
}

}  // namespace corvane
