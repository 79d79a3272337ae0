/*
 * Serves player input from one wrapper of input actions that the running service owns, and keeps
 * changed bindings in the player preferences. Awake creates the wrapper and applies the stored
 * overrides, OnEnable then switches on the gameplay map, and the static queries and switches reach
 * the wrapper through the live instance. A rebinding begins in StartRebinding and ends later in
 * one of two callbacks, which enable the action again and raise RebindEnded. Saving, loading and
 * resetting share one key scheme, so a change to it must suit all three.
 */
#include "foundation/input/InputService.h"

#include <algorithm>
#include <vector>

#include "foundation/input/InputDeviceTracker.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/input/Sensor.h"
#include "platform/system/PlayerPrefs.h"

namespace corvane {

using platform::Debug;
using platform::InputAction;
using platform::PlayerPrefs;

namespace {
constexpr const char* kActionNotFound = "Input action not found: ";
constexpr const char* kRebindPrefix = "Rebinding of ";
constexpr const char* kRebindMiddle = " completed with ";
constexpr const char* kRebindCancelled = " cancelled";
constexpr const char* kCancelPath = "<Keyboard>/escape";
constexpr const char* kMousePath = "<Mouse>";

std::string IndexOutOfRange(int bindingIndex, const std::string& actionName) {
    return "Binding index " + std::to_string(bindingIndex) + " is out of range for input action " + actionName;
}

bool InRange(const InputAction& action, int bindingIndex) {
    return bindingIndex >= 0 && bindingIndex < static_cast<int>(action.bindings().size());
}

// An action without a map gives an empty string, so its preference keys begin with the action
// name.
std::string MapName(const InputAction& action) {
    const auto map = action.actionMap();
    return map ? map->name() : std::string();
}

// The key every unnamed binding of an action once shared; it still names the override of the action's only
// unnamed binding, so overrides stored under it are not lost.
std::optional<std::string> SharedKey(const InputAction& action, int bindingIndex) {
    const auto& bindings = action.bindings();
    if (!bindings[static_cast<std::size_t>(bindingIndex)].name.empty()) {
        return std::nullopt;
    }
    int unnamed = 0;
    for (const auto& binding : bindings) {
        unnamed += binding.name.empty() ? 1 : 0;
    }
    // With two unnamed bindings the shared entry could belong to either, so neither gets it.
    if (unnamed != 1) {
        return std::nullopt;
    }
    // This is BindingKey without its last part: for map A and action Jump it gives AJump, where an
    // unnamed binding at index 0 has the key AJump0.
    return MapName(action) + action.name();
}
// One unconnected device of every kind, so that a path can be checked for the controls it names whatever is
// plugged in.
std::vector<std::shared_ptr<platform::InputDevice>> ModelDevices() {
    return {std::make_shared<platform::Keyboard>(), std::make_shared<platform::Mouse>(),
            std::make_shared<platform::Pen>(),      std::make_shared<platform::Touchscreen>(),
            std::make_shared<platform::Gamepad>(),  std::make_shared<platform::TouchpadGamepad>(),
            std::make_shared<platform::Joystick>(), std::make_shared<platform::Accelerometer>()};
}

// The preferences are player-writable: a stored path may name a control of another type than the binding
// reads (a key on a stick binding), which would make every read of the action's value fail. A path that names
// no control binds nothing and is harmless.
bool FitsBinding(const InputAction& action, int bindingIndex, const std::string& path,
                 const std::vector<std::shared_ptr<platform::InputDevice>>& models) {
    const std::string expected = action.BindingControlType(bindingIndex);
    // The models cover a path whose device is unplugged; the connected devices add controls that
    // the models may lack.
    auto controls = platform::InputControlPath::TryFindControls(path, models);
    const auto connected = platform::InputControlPath::TryFindControls(path, platform::InputSystem::devices());
    controls.insert(controls.end(), connected.begin(), connected.end());
    // Every matching control must fit, since a path can match several. The test is true for an
    // empty list, which lets a path without a match through.
    return std::all_of(controls.begin(), controls.end(),
                       [&](const platform::InputControl* control) { return control->IsA(expected); });
}
}  // namespace

platform::StaticEvent<bool> InputService::RebindEnded;
platform::StaticEvent<const std::shared_ptr<InputAction>&, int> InputService::RebindStarted;

// ---- Queries and switches ----------------------------------------------------------------------------------

InputActionWrapper& InputService::Wrapper() {
    return Instance()->OwnWrapper();
}

InputActionWrapper& InputService::OwnWrapper() {
    // Empty when the wake failed; reported like a missing service instead of touching nothing.
    if (!runtime_->wrapper) {
        throw platform::NullReferenceError("The input service has no input actions");
    }
    return *runtime_->wrapper;
}

bool InputService::WasPressedThisFrame(const platform::Ref<platform::InputActionReference>& reference) {
    if (!reference) {
        return false;
    }
    const auto& action = reference->action();
    return action && action->WasPressedThisFrame();
}

platform::Vector2 InputService::MoveValue() {
    return Wrapper().Main().Move()->ReadValue<platform::Vector2>();
}

platform::Vector2 InputService::LookValue() {
    const platform::Vector2 look = Wrapper().Main().Look()->ReadValue<platform::Vector2>();
    // A gamepad look value of 100 in a frame of 0.02 s returns 2, so the turn per second stays the
    // same at other frame rates; the same value from a mouse returns 100.
    if (InputDeviceTracker::CurrentKind() == DeviceKind::Gamepad) {
        return look * platform::Time::deltaTime();
    }
    return look;
}

bool InputService::JumpTriggered() {
    return Wrapper().Main().Jump()->triggered();
}

bool InputService::UseTriggered() {
    return Wrapper().Main().Use()->triggered();
}

bool InputService::MarkTriggered() {
    return Wrapper().Main().Mark()->triggered();
}

bool InputService::ExchangeTriggered() {
    return Wrapper().Main().Exchange()->triggered();
}

bool InputService::ExtraTriggered() {
    return Wrapper().Main().Extra()->triggered();
}

void InputService::SetGameplayInputEnabled(bool enabled) {
    const MainActions main = Wrapper().Main();
    if (enabled) {
        main.Enable();
    } else {
        main.Disable();
    }
}

bool InputService::GameplayInputEnabled() {
    // Switching off the look action alone does not make this false while another action of the map
    // is still enabled.
    return Wrapper().Main().Get()->enabled();
}

void InputService::SetLookEnabled(bool enabled) {
    const auto& look = Wrapper().Main().Look();
    if (enabled) {
        look->Enable();
    } else {
        look->Disable();
    }
}

void InputService::SetUiInputEnabled(bool enabled) {
    const UIActions ui = Wrapper().UI();
    if (enabled) {
        ui.Enable();
    } else {
        ui.Disable();
    }
}

// ---- Rebinding ---------------------------------------------------------------------------------------------

void InputService::StartRebinding(const std::string& actionName, int bindingIndex, bool excludeMouse) {
    std::shared_ptr<InputAction> action;
    // FindAction has already logged the reason, so this returns in silence. The name is looked up
    // in the live service's own asset, whereas the overload below takes an action and touches no
    // instance.
    if (!Instance()->FindAction(actionName, bindingIndex, action)) {
        return;
    }
    StartRebinding(action, bindingIndex, excludeMouse);
}

void InputService::StartRebinding(const std::shared_ptr<InputAction>& action, int bindingIndex, bool excludeMouse) {
    if (!action) {
        throw platform::NullReferenceError("No input action to rebind");
    }
    // Refused before the action is disabled: the input system would refuse these only after it, and nothing
    // would enable the action again.
    if (!InRange(*action, bindingIndex)) {
        Debug::LogError(IndexOutOfRange(bindingIndex, action->name()));
        return;
    }
    if (action->bindings()[static_cast<std::size_t>(bindingIndex)].isComposite) {
        Debug::LogError("Cannot rebind binding " + std::to_string(bindingIndex) + " of input action " + action->name() +
                        ": it is a composite; rebind its parts");
        return;
    }

    // From here on only the two callbacks enable the action again, so a new refusal has to go
    // above this line.
    action->Disable();
    Debug::Log("Rebinding input action " + action->name() + ", binding " + std::to_string(bindingIndex));
    auto operation = action->PerformInteractiveRebinding(bindingIndex);
    operation->OnComplete(&InputService::OnRebindComplete).OnCancel(&InputService::OnRebindCancel);
    // Escape cancels for every action type; the input system adds it only for actions that expect no button.
    operation->WithCancelingThrough(kCancelPath);
    if (excludeMouse) {
        operation->WithControlsExcluding(kMousePath);
    }
    // The running input system holds the operation; only its callbacks finish it.
    operation->Start();
    // Refused requests return above, so they raise neither RebindStarted nor RebindEnded.
    RebindStarted.Raise(action, bindingIndex);
}

void InputService::OnRebindComplete(platform::RebindingOperation& operation) {
    // The action and the control are fetched before Dispose, and the shared pointer keeps the
    // action alive for the rest of the callback.
    const std::shared_ptr<InputAction> action = operation.action();
    const platform::InputControl* selected = operation.selectedControl();
    Debug::Log(kRebindPrefix + action->name() + kRebindMiddle + (selected != nullptr ? selected->ToString() : ""));
    action->Enable();
    // Saved before RebindEnded is raised, so a handler that reads the preferences finds the new
    // path. This writes all overridden bindings of the action, not just the one rebound.
    SaveBindingOverrides(action);
    operation.Dispose();
    RebindEnded.Raise(true);
}

void InputService::OnRebindCancel(platform::RebindingOperation& operation) {
    const std::shared_ptr<InputAction> action = operation.action();
    Debug::Log(kRebindPrefix + action->name() + kRebindCancelled);
    action->Enable();
    operation.Dispose();
    RebindEnded.Raise(false);
}

void InputService::ResetBinding(const std::string& actionName, int bindingIndex) {
    std::shared_ptr<InputAction> action;
    if (!Instance()->FindAction(actionName, bindingIndex, action)) {
        return;
    }
    // StoredKey serves only as the test here. An override that was applied but never stored stays
    // in force.
    if (!StoredKey(*action, bindingIndex)) {
        return;
    }
    action->RemoveBindingOverride(bindingIndex);
    PlayerPrefs::DeleteKey(BindingKey(*action, bindingIndex));
    // The shared entry goes too; otherwise StoredKey would fall back to it and the next load would
    // bring an override back.
    if (const auto shared = SharedKey(*action, bindingIndex)) {
        PlayerPrefs::DeleteKey(*shared);
    }
    Debug::Log("Reset input action " + action->name() + ", binding " + std::to_string(bindingIndex));
}

bool InputService::FindAction(const std::string& actionName, int bindingIndex, std::shared_ptr<InputAction>& action) {
    // The out parameter is written even on failure: null for an unknown name, the found action for
    // a bad index. Callers may use it only after true.
    action = OwnWrapper().Asset->FindAction(actionName, false);
    if (!action) {
        Debug::LogError(kActionNotFound + actionName, this);
        return false;
    }
    if (!InRange(*action, bindingIndex)) {
        Debug::LogError(IndexOutOfRange(bindingIndex, actionName), this);
        return false;
    }
    return true;
}

// ---- Overrides ---------------------------------------------------------------------------------------------

std::string InputService::BindingKey(const InputAction& action, int bindingIndex) {
    const std::string& name = action.bindings().at(static_cast<std::size_t>(bindingIndex)).name;
    // For map A and action Move, a binding named up gives AMoveup and an unnamed one at index 2
    // gives AMove2. Renaming a part, or moving an unnamed binding to another index, changes the
    // key, so an override stored earlier is no longer found under it.
    return MapName(action) + action.name() + (name.empty() ? std::to_string(bindingIndex) : name);
}

std::optional<std::string> InputService::StoredKey(const InputAction& action, int bindingIndex) {
    std::string key = BindingKey(action, bindingIndex);
    // The binding's own key wins: SaveBindingOverrides writes only that one, so where both exist
    // the shared entry may be out of date.
    if (PlayerPrefs::HasKey(key)) {
        return key;
    }
    if (auto shared = SharedKey(action, bindingIndex); shared && PlayerPrefs::HasKey(*shared)) {
        return shared;
    }
    return std::nullopt;
}

void InputService::SaveBindingOverrides(const std::shared_ptr<InputAction>& action) {
    if (!action) {
        throw platform::NullReferenceError("No input action to save");
    }
    const auto& bindings = action->bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        // A binding without an override is skipped and its old entry is not deleted; ResetBinding
        // does that.
        if (bindings[i].overridePath) {
            PlayerPrefs::SetString(BindingKey(*action, static_cast<int>(i)), *bindings[i].overridePath);
        }
    }
}

void InputService::LoadBindingOverrides() {
    std::vector<std::shared_ptr<platform::InputDevice>> models;
    for (const auto& action : OwnWrapper().GetEnumerator()) {
        for (int i = 0; i < static_cast<int>(action->bindings().size()); ++i) {
            const auto key = StoredKey(*action, i);
            if (!key) {
                continue;
            }
            std::string path = PlayerPrefs::GetString(*key);
            // Built on the first stored override and reused for the rest, so a start without
            // overrides creates no devices.
            if (models.empty()) {
                models = ModelDevices();
            }
            // A rejected entry stays in the preferences and is tested again at the next load,
            // unless the binding is rebound or reset before then.
            if (!FitsBinding(*action, i, path, models)) {
                Debug::LogWarning("The stored override '" + path + "' (" + *key + ") of input action " +
                                      action->name() + ", binding " + std::to_string(i) +
                                      ", names a control that is no " + action->BindingControlType(i) +
                                      "; it is not applied",
                                  this);
                continue;
            }
            action->ApplyBindingOverride(i, std::move(path));
        }
    }
}

// ---- Lifecycle ---------------------------------------------------------------------------------------------

void InputService::Awake() {
    Register();
    // Must come before LoadBindingOverrides, which gets the wrapper through OwnWrapper and would
    // raise a null-reference error if it were still empty.
    runtime_->wrapper = std::make_shared<InputActionWrapper>();
    LoadBindingOverrides();
}

void InputService::OnEnable() {
    OwnWrapper().Main().Enable();
}

void InputService::OnDisable() {
    // Disables the whole wrapper, so a UI map switched on earlier goes off too, and OnEnable does
    // not bring it back.
    OwnWrapper().Disable();
}

}  // namespace corvane
