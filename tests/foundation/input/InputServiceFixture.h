#pragma once

#include <memory>
#include <string>

#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A keyboard, a mouse and a gamepad connected; the input service and the device tracker on their own objects.
class InputServiceFixture : public EngineFixture {
protected:
    InputServiceFixture()
        : keyboard(platform::InputSystem::AddDevice<platform::Keyboard>()),
          mouse(platform::InputSystem::AddDevice<platform::Mouse>()),
          gamepad(platform::InputSystem::AddDevice<platform::Gamepad>()) {}

    void MakeServices() {
        tracker = MakeComponent<InputDeviceTracker>("Device Tracker");
        service = MakeComponent<InputService>("Input Service");
    }

    // An action of the service's asset.
    std::shared_ptr<platform::InputAction> Action(const std::string& name) {
        std::shared_ptr<platform::InputAction> action;
        service->FindAction(name, 0, action);
        return action;
    }

    platform::InputControl& Key(const std::string& name) { return keyboard->GetChildControl(name); }
    platform::InputControl& Pad(const std::string& name) { return gamepad->GetChildControl(name); }
    platform::InputControl& MouseControl(const std::string& name) { return mouse->GetChildControl(name); }

    // Presses a control for one frame and releases it in the next.
    void Tap(platform::InputControl& control) {
        platform::InputDriver::Press(control);
        Tick();
        platform::InputDriver::Release(control);
        Tick();
    }

    std::shared_ptr<platform::Keyboard> keyboard;
    std::shared_ptr<platform::Mouse> mouse;
    std::shared_ptr<platform::Gamepad> gamepad;
    platform::Ref<InputDeviceTracker> tracker;
    platform::Ref<InputService> service;
};

}  // namespace corvane::testing
