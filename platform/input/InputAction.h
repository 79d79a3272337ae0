#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputProcessor.h"
#include "platform/input/InputValue.h"

namespace corvane::platform {

class InputActionMap;
class InputControl;
class InputDevice;
class RebindingOperation;

// Value: performs whenever its value changes while actuated, cancels when back at rest; enabling it picks up
// controls already actuated at the next input step. Button: starts and performs when pressed, cancels when
// released. PassThrough: performs on every change of a bound control.
enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// An input action: bindings to control paths, a value, a phase and the started/performed/canceled callbacks.
// Actions are shared objects: those of an asset belong to its maps; one made on its own must be held by a
// std::shared_ptr before it is enabled. State changes happen in the frame's input step; the callbacks run
// there, each raise guarded (an exception is logged and input processing goes on).
class InputAction : public std::enable_shared_from_this<InputAction> {
public:
    // What a callback receives.
    class CallbackContext {
    public:
        CallbackContext(InputAction* action, InputActionPhase phase, InputControl* control, InputValue value)
            : action_(action), phase_(phase), control_(control), value_(value) {}
        InputAction& action() const { return *action_; }
        InputActionPhase phase() const { return phase_; }
        // The control that drove the action; nullptr when none did (a cancel by disabling).
        InputControl* control() const { return control_; }
        bool started() const { return phase_ == InputActionPhase::Started; }
        bool performed() const { return phase_ == InputActionPhase::Performed; }
        bool canceled() const { return phase_ == InputActionPhase::Canceled; }
        template <class T>
        T ReadValue() const {
            return value_.As<T>();
        }

    private:
        InputAction* action_;
        InputActionPhase phase_;
        InputControl* control_;
        InputValue value_;
    };

    // `binding` adds one binding with that path when not empty. Invalid processors throw ArgumentError.
    explicit InputAction(std::string name = {}, InputActionType type = InputActionType::Value,
                         const std::string& binding = {}, const std::string& processors = {},
                         std::string expectedControlType = {});
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    // The map the action belongs to; empty for an action made on its own, and once nothing holds the map (its
    // asset destroyed and no one keeping the map).
    std::shared_ptr<InputActionMap> actionMap() const { return map_.lock(); }

    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // Appends a binding. Throws InvalidOperationError while the action is enabled; ArgumentError for a part
    // without a composite before it, an unknown composite or part name, or invalid processors;
    // NotSupportedError for interactions.
    void AddBinding(InputBinding binding);
    // Overrides the path of one binding (an empty text binds nothing) or removes the override. Unknown paths
    // are tolerated: they bind nothing. An index out of range throws ArgumentOutOfRangeError.
    void ApplyBindingOverride(int bindingIndex, std::string path);
    // The control type a binding takes (what an interactive rebinding looks for): "Button" for a part of a
    // composite and for a button action without an expected type, the expected type otherwise (empty: any).
    // An index out of range throws ArgumentOutOfRangeError.
    std::string BindingControlType(int bindingIndex) const;
    void RemoveBindingOverride(int bindingIndex);

    bool enabled() const { return enabled_; }
    // No-op when already in that state. Enabling resolves the bindings against the connected devices;
    // disabling an action in progress cancels it.
    void Enable();
    void Disable();

    InputActionPhase phase() const { return phase_; }
    bool IsInProgress() const { return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed; }
    // Performed in this frame's input step.
    bool triggered() const { return WasPerformedThisFrame(); }
    bool WasPerformedThisFrame() const;
    // The action's actuation crossed the press point in this frame's input step (up, or back down).
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool IsPressed() const { return enabled_ && pressed_; }

    // The current value (T's default while disabled or at rest). A value of another shape throws
    // InvalidOperationError.
    template <class T>
    T ReadValue() const {
        return enabled_ ? value_.As<T>() : T{};
    }
    // The control that drives the action's current value; nullptr when none does.
    InputControl* activeControl() const { return enabled_ ? activeControl_ : nullptr; }
    // The controls the bindings resolve to on the connected devices, composite parts included.
    std::vector<InputControl*> controls();

    // Starts building an interactive rebinding of one binding. The head of a composite throws
    // InvalidOperationError (rebind its parts); an index out of range ArgumentOutOfRangeError.
    std::shared_ptr<RebindingOperation> PerformInteractiveRebinding(int bindingIndex);

    Event<CallbackContext> started;
    Event<CallbackContext> performed;
    Event<CallbackContext> canceled;

private:
    friend class InputActionMap;
    friend class InputActionAsset;
    friend class InputRuntime;

    struct Bound {
        InputControl* control = nullptr;
        int bindingIndex = 0;
    };
    struct Composite {
        int bindingIndex = 0;
        std::array<std::vector<Bound>, 4> parts;  // up, down, left, right
    };
    struct Reading {
        InputValue value;
        InputControl* control = nullptr;
    };

    std::shared_ptr<InputAction> SharedSelf(const char* operation);
    void CheckBindingIndex(int bindingIndex) const;
    void EnsureResolved();
    void Resolve();
    Reading Read(const Bound& bound) const;
    Reading Read(const Composite& composite) const;
    Reading Strongest() const;
    bool Changed(const Bound& bound, const InputDevice& device, const std::vector<float>& oldState) const;
    void Apply(Reading reading, bool changedByInput);
    bool Fire(InputActionPhase phase);
    void ResetState();

    // Input step entry points (InputRuntime).
    void OnStateChange(const InputDevice& device, const std::vector<float>& oldState);
    void Reevaluate();
    bool UsesDevice(const InputDevice& device) const;
    void RunInitialCheck();
    // Disables without callbacks (its asset is being destroyed).
    void DisableQuietly();

    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    std::weak_ptr<InputActionMap> map_;
    std::vector<InputProcessor> processors_;
    std::vector<InputBinding> bindings_;
    std::vector<std::vector<InputProcessor>> bindingProcessors_;

    std::vector<Bound> bound_;
    std::vector<Composite> composites_;
    int resolvedVersion_ = -1;

    bool enabled_ = false;
    int generation_ = 0;
    bool needsInitialCheck_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputValue value_;
    InputControl* activeControl_ = nullptr;
    bool pressed_ = false;
    int pressedFrame_ = -1;
    int releasedFrame_ = -1;
    int performedFrame_ = -1;
};

}  // namespace corvane::platform
