/*
 * Tests the key and runs the derived item's action, keeping its exceptions away from the caller.
 */
#include "foundation/options/HotkeyOptionItem.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/input/Input.h"

namespace corvane {

namespace {
bool AlwaysAvailable() {
    return true;
}
}  // namespace

HotkeyOptionItem::HotkeyOptionItem(platform::KeyCode hotkey) : IsAvailable(&AlwaysAvailable), hotkey_(hotkey) {}

void HotkeyOptionItem::CheckInput() {
    if (platform::Input::GetKeyDown(hotkey_)) {
        Execute();
    }
}

void HotkeyOptionItem::Execute() {
    try {
        OnExecute();
    } catch (...) {
        platform::Debug::LogException(std::current_exception());
    }
    // Outside the try, so listeners hear of a failed action too, while an exception leaving this
    // call is not caught here.
    RaiseChanged();
}

}  // namespace corvane
