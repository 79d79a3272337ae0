/*
 * Gives the input tests one engine set-up: three connected devices, a JSON asset with two action
 * maps, and helpers that look up a control on a device by name. A test loads the asset, enables or
 * rebinds an action from it, feeds device input through InputDriver and calls Tick, and then reads
 * the action or the key queries. Input takes effect in the Tick that follows it, so checks come
 * after that call.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/input/Gamepad.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// Two maps in the shape the game uses: gameplay ("Main") and menus ("UI"). Both maps have a "Use" action.
inline constexpr const char* kControlsJson = R"({
  "name": "Controls",
  "maps": [
    { "name": "Main",
      "actions": [
        { "name": "Move", "type": "Value", "expectedControlType": "Vector2" },
        { "name": "Look", "type": "Value", "expectedControlType": "Vector2" },
        { "name": "Jump", "type": "Button" },
        { "name": "Use", "type": "Button" }
      ],
      "bindings": [
        { "name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true },
        { "name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true },
        { "name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true },
        { "name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true },
        { "name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true },
        { "path": "<Gamepad>/leftStick", "action": "Move", "groups": "Gamepad" },
        { "path": "<Mouse>/delta", "action": "Look" },
        { "path": "<Gamepad>/rightStick", "action": "Look" },
        { "path": "<Keyboard>/space", "action": "Jump" },
        { "path": "<Gamepad>/buttonSouth", "action": "Jump" },
        { "path": "<Keyboard>/e", "action": "Use" }
      ] },
    { "name": "UI",
      "actions": [
        { "name": "Navigate", "type": "PassThrough", "expectedControlType": "Vector2" },
        { "name": "Use", "type": "Button" }
      ],
      "bindings": [
        { "path": "<Gamepad>/dpad", "action": "Navigate" },
        { "path": "<Keyboard>/enter", "action": "Use" }
      ] }
  ],
  "controlSchemes": [
    { "name": "Keyboard&Mouse", "bindingGroup": "Keyboard&Mouse",
      "devices": [ { "devicePath": "<Keyboard>" }, { "devicePath": "<Mouse>", "isOptional": true } ] },
    { "name": "Gamepad", "bindingGroup": "Gamepad", "devices": [ { "devicePath": "<Gamepad>" } ] }
  ]
})";

// An engine with a keyboard, a mouse and a gamepad connected, and the controls asset at hand.
class InputFixture : public EngineFixture {
protected:
    // The EngineFixture base is constructed before these initializers run, so the devices are
    // added to an engine that is already set up. They are added in the order the fields are
    // declared: keyboard, mouse, gamepad.
    InputFixture()
        : keyboard(platform::InputSystem::AddDevice<platform::Keyboard>()),
          mouse(platform::InputSystem::AddDevice<platform::Mouse>()),
          gamepad(platform::InputSystem::AddDevice<platform::Gamepad>()) {}

    // Enables no action itself; a test calls Enabled, or Enable on the action, for what it needs.
    platform::Ref<platform::InputActionAsset> LoadControls() {
        return platform::InputActionAsset::FromJson(kControlsJson);
    }
    // An action of the controls asset, enabled.
    std::shared_ptr<platform::InputAction> Enabled(const platform::Ref<platform::InputActionAsset>& asset,
                                                   const std::string& path) {
        // The result is used without a null check, so the path has to name an action of the asset.
        // A bare "Use" fits an action in both maps, and which one comes back is up to FindAction.
        auto action = asset->FindAction(path, true);
        action->Enable();
        return action;
    }

    // Takes the name within the device, without the device prefix: Key("space") is the control
    // that bindings write as "<Keyboard>/space". Tests compare the addresses of these results, so
    // they rely on getting the same control object for the same name.
    platform::InputControl& Key(const std::string& name) { return keyboard->GetChildControl(name); }
    platform::InputControl& Pad(const std::string& name) { return gamepad->GetChildControl(name); }
    platform::InputControl& MouseControl(const std::string& name) { return mouse->GetChildControl(name); }

    // The three helpers above dereference these pointers, so they must stay set for the whole
    // test.
    std::shared_ptr<platform::Keyboard> keyboard;
    std::shared_ptr<platform::Mouse> mouse;
    std::shared_ptr<platform::Gamepad> gamepad;
};

}  // namespace corvane::testing
