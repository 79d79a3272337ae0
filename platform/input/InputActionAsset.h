#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"
#include "platform/input/InputActionMap.h"

namespace corvane::platform {

struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;
        bool isOptional = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;
};

// An input-action asset: action maps and control schemes, read from our JSON format:
//
//   { "name": "Controls",
//     "maps": [ { "name": "Main",
//                 "actions": [ { "name": "Move", "type": "Value", "expectedControlType": "Vector2",
//                                "processors": "" }, ... ],
//                 "bindings": [ { "name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true },
//                               { "name": "up", "path": "<Keyboard>/w", "action": "Move",
//                                 "isPartOfComposite": true }, ...
//                               { "path": "<Gamepad>/leftStick", "action": "Move", "groups": "Gamepad",
//                                 "processors": "StickDeadzone" } ] } ],
//     "controlSchemes": [ { "name": "Gamepad", "bindingGroup": "Gamepad",
//                           "devices": [ { "devicePath": "<Gamepad>", "isOptional": false } ] } ] }
//
// Action types are "Value" (the default), "Button" and "PassThrough". Unknown members are ignored. Destroying
// the asset disables its actions without callbacks.
class InputActionAsset : public ScriptableObject {
public:
    InputActionAsset() = default;
    ~InputActionAsset() override;

    // Builds an asset owned by the engine. Malformed JSON, a missing or mistyped member, a duplicate name, a
    // binding to an unknown action, an unknown composite or processor throw ArgumentError; interactions throw
    // NotSupportedError.
    static Ref<InputActionAsset> FromJson(const std::string& json);

    const std::vector<std::shared_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    // Every action, map by map, in order.
    std::vector<std::shared_ptr<InputAction>> Actions() const;

    // A map by name (case does not matter); empty, or ArgumentError when asked to throw.
    std::shared_ptr<InputActionMap> FindActionMap(std::string_view name, bool throwIfNotFound = false) const;
    // An action by "Map/Action", or by its name alone, searched map by map (the first match wins); empty, or
    // ArgumentError when asked to throw.
    std::shared_ptr<InputAction> FindAction(std::string_view actionNameOrPath, bool throwIfNotFound = false) const;

    bool enabled() const;
    void Enable();
    void Disable();

private:
    void Load(const std::string& json);

    std::vector<std::shared_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> controlSchemes_;
};

}  // namespace corvane::platform
