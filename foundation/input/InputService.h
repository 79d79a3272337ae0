#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/core/Singleton.h"
#include "foundation/input/InputActionWrapper.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionReference.h"
#include "platform/input/RebindingOperation.h"
#include "platform/math/Vector2.h"

namespace corvane {

// The game's one access point to player input: per-frame queries over the input-action wrapper, switches for
// the gameplay map, the look action and the UI map, interactive rebinding of single bindings, and binding
// overrides kept in the player preferences (restored when the service wakes). The static queries, switches
// and by-name operations need a live service and raise a null-reference error without one.
class InputService : public Singleton<InputService> {
public:
    // An interactive rebinding ended: true when completed, false when cancelled.
    static platform::StaticEvent<bool> RebindEnded;
    // An interactive rebinding started, with the action and the binding index.
    static platform::StaticEvent<const std::shared_ptr<platform::InputAction>&, int> RebindStarted;

    InputService() = default;

    // False for an empty or destroyed reference or one without an action; otherwise the action's
    // pressed-this-frame test. Needs no service.
    static bool WasPressedThisFrame(const platform::Ref<platform::InputActionReference>& reference);

    static platform::Vector2 MoveValue();
    // Gamepad look is a rate, so it is scaled by the frame time here; mouse deltas are returned as they are.
    // Needs a live device tracker.
    static platform::Vector2 LookValue();
    // Performed in this frame.
    static bool JumpTriggered();
    static bool UseTriggered();
    static bool MarkTriggered();
    static bool ExchangeTriggered();
    static bool ExtraTriggered();

    static void SetGameplayInputEnabled(bool enabled);
    // True while any action of the gameplay map is enabled.
    static bool GameplayInputEnabled();
    static void SetLookEnabled(bool enabled);
    static void SetUiInputEnabled(bool enabled);

    // Rebinds one binding from the player's next input: the action is disabled until the rebinding completes
    // (the override is saved) or is cancelled by escape; either way the action is enabled afterwards. An
    // unknown action name, a binding index out of range or the head of a composite is refused with an error
    // line before anything changes.
    static void StartRebinding(const std::string& actionName, int bindingIndex, bool excludeMouse);
    static void StartRebinding(const std::shared_ptr<platform::InputAction>& action, int bindingIndex,
                               bool excludeMouse);
    // Removes a stored override and its preference entry; a binding without a stored override is left alone.
    static void ResetBinding(const std::string& actionName, int bindingIndex);

    // The action of that name (both maps, first match) when the binding index is in range; otherwise an error
    // line and false.
    bool FindAction(const std::string& actionName, int bindingIndex, std::shared_ptr<platform::InputAction>& action);

    // The preference key of a binding: map name, action name and binding name. A binding without a name takes
    // its index instead, so the ordinary bindings of one action keep separate overrides.
    static std::string BindingKey(const platform::InputAction& action, int bindingIndex);
    // Writes the override path of every overridden binding of the action.
    static void SaveBindingOverrides(const std::shared_ptr<platform::InputAction>& action);
    // Applies every stored override to the wrapper's asset; one that names a control of another type than its
    // binding takes is not applied, with a warning.
    void LoadBindingOverrides();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static InputActionWrapper& Wrapper();
    InputActionWrapper& OwnWrapper();
    // The key under which the binding's override is stored: its own key, or the key that all unnamed bindings
    // of an action once shared when this binding is the action's only unnamed one; none when neither is set.
    static std::optional<std::string> StoredKey(const platform::InputAction& action, int bindingIndex);
    static void OnRebindComplete(platform::RebindingOperation& operation);
    static void OnRebindCancel(platform::RebindingOperation& operation);

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::shared_ptr<InputActionWrapper> wrapper{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
