#pragma once

#include <memory>
#include <string>

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionReference.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "tests/frontend/menu/MenuTestSupport.h"

namespace corvane::testing {

// A menu scene with input: keyboard, mouse and gamepad, the input service, the device tracker and the cursor
// lock manager.
class PauseFixture : public MenuFixture {
protected:
    PauseFixture()
        : keyboard(platform::InputSystem::AddDevice<platform::Keyboard>()),
          mouse(platform::InputSystem::AddDevice<platform::Mouse>()),
          gamepad(platform::InputSystem::AddDevice<platform::Gamepad>()) {
        auto services = MakeObject("Services");
        tracker = services->AddComponent<InputDeviceTracker>();
        service = services->AddComponent<InputService>();
        cursorLocks = services->AddComponent<CursorLockManager>();
    }

    // A button action bound to one keyboard key, held by a reference as components hold theirs.
    static platform::Ref<platform::InputActionReference> KeyAction(const std::string& key) {
        return platform::InputActionReference::Create(
            std::make_shared<platform::InputAction>(key, platform::InputActionType::Button, "<Keyboard>/" + key));
    }

    bool GameplayInputEnabled() {
        std::shared_ptr<platform::InputAction> jump;
        service->FindAction("Jump", 0, jump);
        return jump->enabled();
    }

    // Presses a control for one frame and releases it in the next.
    void Tap(platform::InputControl& control) {
        platform::InputDriver::Press(control);
        Tick();
        platform::InputDriver::Release(control);
        Tick();
    }
    void TapKey(const std::string& key) { Tap(keyboard->GetChildControl(key)); }

    std::shared_ptr<platform::Keyboard> keyboard;
    std::shared_ptr<platform::Mouse> mouse;
    std::shared_ptr<platform::Gamepad> gamepad;
    platform::Ref<InputDeviceTracker> tracker;
    platform::Ref<InputService> service;
    platform::Ref<CursorLockManager> cursorLocks;
};

}  // namespace corvane::testing
