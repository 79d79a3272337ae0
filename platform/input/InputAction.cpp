/*
 * Turns device state changes into an action's value, phase and callbacks. Bindings are resolved to
 * controls and cached; a changed binding or a new resolution version of the runtime makes the
 * cache stale, and the next use rebuilds it. Input is read from the bound controls, reduced to one
 * reading and passed to Apply, which updates the press state and value and chooses the phases that
 * Fire announces. Callbacks may disable or enable the action while it is firing, so a generation
 * counter tells the code after a callback whether it may go on.
 */
#include "platform/input/InputAction.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputRuntime.h"
#include "platform/input/RebindingOperation.h"

namespace corvane::platform {

namespace {
constexpr const char* kVector2Composite = "2DVector";
// The order fixes the part indices used by Resolve and Read: 0 up, 1 down, 2 left, 3 right.
constexpr const char* kPartNames[] = {"up", "down", "left", "right"};

bool IsVector2Composite(std::string_view path) {
    return NamesEqual(TrimBlanks(path), kVector2Composite);
}

int PartIndex(std::string_view name) {
    for (int i = 0; i < 4; ++i) {
        if (NamesEqual(name, kPartNames[i])) {
            return i;
        }
    }
    return -1;
}

// The frame fields hold -1 when nothing has happened since the last reset, and that must not match
// any frame.
bool IsCurrentFrame(int frame) {
    return frame >= 0 && frame == Time::frameCount();
}
}  // namespace

InputAction::InputAction(std::string name, InputActionType type, const std::string& binding,
                         const std::string& processors, std::string expectedControlType)
    : name_(std::move(name)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      processors_(InputProcessor::ParseList(processors)) {
    if (!binding.empty()) {
        AddBinding(InputBinding{.path = binding});
    }
}

InputAction::~InputAction() = default;

// Gives an owning pointer to this action for the runtime or a rebinding operation, or throws when
// no shared_ptr holds the action.
std::shared_ptr<InputAction> InputAction::SharedSelf(const char* operation) {
    auto self = weak_from_this().lock();
    if (!self) {
        throw InvalidOperationError(std::string("Cannot ") + operation + " action '" + name_ +
                                    "': an action must be held by a std::shared_ptr");
    }
    return self;
}

// ---- Bindings -------------------------------------------------------------------------------------------

void InputAction::AddBinding(InputBinding binding) {
    if (enabled_) {
        throw InvalidOperationError("Cannot add a binding to action '" + name_ + "' while it is enabled");
    }
    if (!TrimBlanks(binding.interactions).empty()) {
        throw NotSupportedError("Action '" + name_ + "': interactions are not supported ('" + binding.interactions +
                                "')");
    }
    if (binding.isComposite && !IsVector2Composite(binding.path)) {
        throw ArgumentError("Action '" + name_ + "': unknown composite '" + binding.path + "'", "binding");
    }
    if (binding.isPartOfComposite) {
        // A part may follow the head or another part, so head, up, down is accepted, while a plain
        // binding in between ends the run.
        if (bindings_.empty() || !(bindings_.back().isComposite || bindings_.back().isPartOfComposite)) {
            throw ArgumentError(
                "Action '" + name_ + "': composite part '" + binding.name + "' does not follow a composite", "binding");
        }
        if (PartIndex(binding.name) < 0) {
            throw ArgumentError("Action '" + name_ + "': unknown part '" + binding.name + "' of a 2DVector composite",
                                "binding");
        }
    }
    // Parsed before anything is stored: an invalid list throws here and leaves the bindings as
    // they were.
    auto processors = InputProcessor::ParseList(binding.processors);
    if (binding.action.empty()) {
        binding.action = name_;
    }
    bindings_.push_back(std::move(binding));
    // Runs parallel to bindings_: one index finds both a binding and its parsed processors, so the
    // two must grow together.
    bindingProcessors_.push_back(std::move(processors));
    // Marks the cached controls as stale; the next EnsureResolved looks them up again.
    resolvedVersion_ = -1;
}

void InputAction::CheckBindingIndex(int bindingIndex) const {
    if (bindingIndex < 0 || bindingIndex >= static_cast<int>(bindings_.size())) {
        throw ArgumentOutOfRangeError("bindingIndex", "Binding index " + std::to_string(bindingIndex) +
                                                          " is out of range for action '" + name_ + "' with " +
                                                          std::to_string(bindings_.size()) + " bindings");
    }
}

void InputAction::ApplyBindingOverride(int bindingIndex, std::string path) {
    CheckBindingIndex(bindingIndex);
    bindings_[static_cast<std::size_t>(bindingIndex)].overridePath = std::move(path);
    resolvedVersion_ = -1;
    // While enabled, the new path takes effect at once. The controls are read again, which can
    // start, perform or cancel the action and so run callbacks inside this call.
    if (enabled_) {
        Reevaluate();
    }
}

void InputAction::RemoveBindingOverride(int bindingIndex) {
    CheckBindingIndex(bindingIndex);
    bindings_[static_cast<std::size_t>(bindingIndex)].overridePath.reset();
    resolvedVersion_ = -1;
    if (enabled_) {
        Reevaluate();
    }
}

void InputAction::EnsureResolved() {
    if (resolvedVersion_ != InputRuntime::ResolutionVersion()) {
        Resolve();
    }
}

// Rebuilds the cached controls from nothing, in binding order. One path may match several
// controls; each gets its own entry, which keeps the index of its binding so that the right
// processors can be found later.
void InputAction::Resolve() {
    bound_.clear();
    composites_.clear();
    const auto& devices = InputRuntime::Current().devices();
    int composite = -1;  // index into composites_ of the composite whose parts follow, -1 for none
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& binding = bindings_[i];
        const int index = static_cast<int>(i);
        if (binding.isComposite) {
            composite = -1;
            // The effective path takes an override into account, so a head overridden to anything
            // else is dropped here, and its parts are skipped because composite stays -1.
            if (IsVector2Composite(binding.effectivePath())) {
                composites_.push_back(Composite{index, {}});
                // Kept as an index, not a pointer, because a later push_back may move the elements
                // of composites_.
                composite = static_cast<int>(composites_.size()) - 1;
            }
        } else if (binding.isPartOfComposite) {
            const int part = PartIndex(binding.name);
            if (composite >= 0 && part >= 0) {
                for (InputControl* control : InputControlPath::TryFindControls(binding.effectivePath(), devices)) {
                    composites_[static_cast<std::size_t>(composite)].parts[static_cast<std::size_t>(part)].push_back(
                        {control, index});
                }
            }
        } else {
            composite = -1;
            for (InputControl* control : InputControlPath::TryFindControls(binding.effectivePath(), devices)) {
                bound_.push_back({control, index});
            }
        }
    }
    resolvedVersion_ = InputRuntime::ResolutionVersion();
}

// Lists plain bindings first, then each composite's parts in the order up, down, left, right. A
// control matched by two bindings appears twice.
std::vector<InputControl*> InputAction::controls() {
    EnsureResolved();
    std::vector<InputControl*> result;
    for (const Bound& bound : bound_) {
        result.push_back(bound.control);
    }
    for (const Composite& composite : composites_) {
        for (const auto& part : composite.parts) {
            for (const Bound& bound : part) {
                result.push_back(bound.control);
            }
        }
    }
    return result;
}

// ---- Values ---------------------------------------------------------------------------------------------

InputAction::Reading InputAction::Read(const Bound& bound) const {
    // Only the binding's own processors run here; those of the action follow once, in Apply.
    return {InputProcessor::ApplyAll(bindingProcessors_[static_cast<std::size_t>(bound.bindingIndex)],
                                     bound.control->ReadInputValue()),
            bound.control};
}

InputAction::Reading InputAction::Read(const Composite& composite) const {
    // Parts read as buttons (pressed or not); the result is normalised, so diagonals are as long as the axes.
    float parts[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    InputControl* strongestControl = nullptr;
    float strongest = 0.0f;
    for (std::size_t part = 0; part < 4; ++part) {
        for (const Bound& bound : composite.parts[part]) {
            const Reading reading = Read(bound);
            const float magnitude = reading.value.Magnitude();
            if (magnitude >= InputControl::kPressPoint) {
                parts[part] = 1.0f;
            }
            // Follows the most actuated part even below the press point, where it does not yet add
            // to the vector.
            if (magnitude > strongest) {
                strongest = magnitude;
                strongestControl = bound.control;
            }
        }
    }
    Vector2 vector(parts[3] - parts[2], parts[0] - parts[1]);
    // Up and right give (1, 1), which becomes about (0.71, 0.71). Left and right together cancel
    // out to x = 0; a zero vector is left alone, as dividing by its length would be a division by
    // zero.
    if (vector.sqrMagnitude() > 0.0f) {
        vector = vector / vector.magnitude();
    }
    // The head's processors work on the finished vector, after each part's own processors have
    // shaped its reading.
    return {InputProcessor::ApplyAll(bindingProcessors_[static_cast<std::size_t>(composite.bindingIndex)],
                                     InputValue::Of(vector)),
            strongestControl};
}

InputAction::Reading InputAction::Strongest() const {
    // The most actuated binding drives the action; the first one wins a tie.
    Reading best;
    // Lies below a magnitude of zero, so the first reading is taken even at rest and the value
    // keeps the shape that its binding delivers.
    float bestMagnitude = -1.0f;
    auto consider = [&](const Reading& reading) {
        const float magnitude = reading.value.Magnitude();
        if (magnitude > bestMagnitude) {
            best = reading;
            bestMagnitude = magnitude;
        }
    };
    for (const Bound& bound : bound_) {
        consider(Read(bound));
    }
    for (const Composite& composite : composites_) {
        consider(Read(composite));
    }
    // At rest no control drives the action, even if one was read.
    if (best.value.Magnitude() == 0.0f) {
        best.control = nullptr;
    }
    return best;
}

bool InputAction::Changed(const Bound& bound, const InputDevice& device, const std::vector<float>& oldState) const {
    // Compares the control's readings before processors, old state against current. Other devices
    // are ruled out first because the old state belongs to the device that changed.
    return &bound.control->device() == &device &&
           !(bound.control->ReadFromState(oldState) == bound.control->ReadInputValue());
}

// ---- State machine --------------------------------------------------------------------------------------

void InputAction::OnStateChange(const InputDevice& device, const std::vector<float>& oldState) {
    EnsureResolved();
    // The loops below only read. Callbacks wait until Apply, so one that makes the bindings
    // resolve again cannot disturb the iteration.
    bool changed = false;
    Reading last;
    for (const Bound& bound : bound_) {
        if (Changed(bound, device, oldState)) {
            changed = true;
            last = Read(bound);
        }
    }
    for (const Composite& composite : composites_) {
        for (const auto& part : composite.parts) {
            for (const Bound& bound : part) {
                if (Changed(bound, device, oldState)) {
                    changed = true;
                    // A changed part yields the vector of its whole composite, not the part's own
                    // value.
                    last = Read(composite);
                }
            }
        }
    }
    if (changed) {
        // If one control falls from 0.9 to 0.2 while another rests at 0.6, a PassThrough action
        // gets 0.2, the last change found, and the other types get 0.6, the strongest.
        Apply(type_ == InputActionType::PassThrough ? last : Strongest(), true);
    }
}

// Reads the controls again without new input behind it. The false tells Apply so, and a
// PassThrough action then performs only if its value differs.
void InputAction::Reevaluate() {
    EnsureResolved();
    Apply(Strongest(), false);
}

void InputAction::RunInitialCheck() {
    // Cleared before the check because a callback may disable and enable the action, which sets
    // the flag anew; clearing it afterwards would lose that request.
    needsInitialCheck_ = false;
    Reevaluate();
}

// Goes by the controls as last resolved and does not refresh them first.
bool InputAction::UsesDevice(const InputDevice& device) const {
    for (const Bound& bound : bound_) {
        if (&bound.control->device() == &device) {
            return true;
        }
    }
    for (const Composite& composite : composites_) {
        for (const auto& part : composite.parts) {
            for (const Bound& bound : part) {
                if (&bound.control->device() == &device) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Stores the press state, value and control before firing, so that callbacks which query the
// action see the new state.
void InputAction::Apply(Reading reading, bool changedByInput) {
    reading.value = InputProcessor::ApplyAll(processors_, reading.value);
    const int frame = Time::frameCount();
    const float magnitude = reading.value.Magnitude();
    const bool wasPressed = pressed_;
    // Pressing and releasing have separate thresholds; a magnitude that has passed neither leaves
    // the press state as it was.
    if (!pressed_ && magnitude >= InputControl::kPressPoint) {
        pressed_ = true;
        pressedFrame_ = frame;
    } else if (pressed_ && magnitude < InputControl::kReleasePoint) {
        pressed_ = false;
        releasedFrame_ = frame;
    }
    // Has to be compared before value_ is overwritten.
    const bool valueChanged = !(reading.value == value_);
    value_ = reading.value;
    activeControl_ = reading.control;

    switch (type_) {
        case InputActionType::Button:
            // Acts on the crossing alone, so holding the button does not fire again. Performed is
            // skipped when a Started callback has disabled the action.
            if (pressed_ && !wasPressed) {
                if (phase_ == InputActionPhase::Waiting && !Fire(InputActionPhase::Started)) {
                    return;
                }
                Fire(InputActionPhase::Performed);
            } else if (!pressed_ && wasPressed && IsInProgress()) {
                Fire(InputActionPhase::Canceled);
            }
            break;
        case InputActionType::Value:
            // Any magnitude above zero counts, whatever the press point. Processed values of 0.2,
            // 0.2, 0.5 and 0 from rest fire Started and Performed, then nothing, then Performed,
            // then Canceled.
            if (magnitude > 0.0f) {
                if (phase_ == InputActionPhase::Waiting) {
                    if (Fire(InputActionPhase::Started)) {
                        Fire(InputActionPhase::Performed);
                    }
                } else if (valueChanged) {
                    Fire(InputActionPhase::Performed);
                }
            } else if (IsInProgress()) {
                Fire(InputActionPhase::Canceled);
            }
            break;
        case InputActionType::PassThrough:
            // A change of input performs even when the resulting value is equal, and a return to
            // zero performs too instead of canceling. The phase stays Performed afterwards, so a
            // later Disable still raises canceled.
            if (changedByInput || valueChanged) {
                Fire(InputActionPhase::Performed);
            }
            break;
    }
}

// Enters a phase, raises its event and tells the caller whether it may go on. After false, the
// phase belongs to the Enable or Disable that a callback made and must not be touched.
bool InputAction::Fire(InputActionPhase phase) {
    const int generation = generation_;
    phase_ = phase;
    if (phase == InputActionPhase::Performed) {
        // Stamped before the raise, so WasPerformedThisFrame already holds inside the callback.
        performedFrame_ = Time::frameCount();
    }
    const CallbackContext context(this, phase, activeControl_, value_);
    const Event<CallbackContext>& callbacks = phase == InputActionPhase::Started     ? started
                                              : phase == InputActionPhase::Performed ? performed
                                                                                     : canceled;
    Engine::Guard(nullptr, [&] { callbacks.Raise(context); });
    if (generation_ != generation) {
        return false;  // disabled (or disabled and enabled again) by a callback
    }
    // Canceled lasts only while its callbacks run; back in Waiting, the next actuation can raise
    // started again.
    if (phase == InputActionPhase::Canceled) {
        phase_ = InputActionPhase::Waiting;
    }
    return true;
}

// ---- Enable and disable ---------------------------------------------------------------------------------

void InputAction::ResetState() {
    // The phase and generation are left to the callers, which set them differently.
    value_ = {};
    activeControl_ = nullptr;
    pressed_ = false;
    pressedFrame_ = -1;
    releasedFrame_ = -1;
    performedFrame_ = -1;
    needsInitialCheck_ = false;
}

void InputAction::Enable() {
    if (enabled_) {
        return;
    }
    // Comes before any member changes, so an action that is not held by a shared_ptr throws and
    // stays disabled.
    auto self = SharedSelf("enable");
    auto& runtime = InputRuntime::Current();
    enabled_ = true;
    // Tells a Fire still on the call stack that its state is gone.
    ++generation_;
    ResetState();
    phase_ = InputActionPhase::Waiting;
    Resolve();
    // Only Value actions ask for a look at controls already actuated. A button held while its
    // action is enabled does nothing until a bound control changes.
    needsInitialCheck_ = type_ == InputActionType::Value;
    runtime.RegisterEnabled(self);
}

void InputAction::Disable() {
    if (!enabled_) {
        return;
    }
    const bool inProgress = IsInProgress();
    enabled_ = false;
    const int generation = ++generation_;
    ResetState();
    if (inProgress) {
        // The state is already reset, so a canceled callback finds the action disabled and
        // receives an empty value and no control.
        phase_ = InputActionPhase::Canceled;
        const CallbackContext context(this, InputActionPhase::Canceled, nullptr, InputValue{});
        Engine::Guard(nullptr, [&] { canceled.Raise(context); });
        // A callback has enabled the action again; falling through would overwrite its new phase
        // with Disabled.
        if (generation_ != generation) {
            return;
        }
    }
    phase_ = InputActionPhase::Disabled;
}

void InputAction::DisableQuietly() {
    enabled_ = false;
    ++generation_;
    ResetState();
    phase_ = InputActionPhase::Disabled;
}

bool InputAction::WasPerformedThisFrame() const {
    return enabled_ && IsCurrentFrame(performedFrame_);
}

bool InputAction::WasPressedThisFrame() const {
    return enabled_ && IsCurrentFrame(pressedFrame_);
}

bool InputAction::WasReleasedThisFrame() const {
    return enabled_ && IsCurrentFrame(releasedFrame_);
}

// ---- Rebinding ------------------------------------------------------------------------------------------

std::string InputAction::BindingControlType(int bindingIndex) const {
    CheckBindingIndex(bindingIndex);
    if (bindings_[static_cast<std::size_t>(bindingIndex)].isPartOfComposite ||
        (expectedControlType_.empty() && type_ == InputActionType::Button)) {
        return "Button";
    }
    return expectedControlType_;
}

std::shared_ptr<RebindingOperation> InputAction::PerformInteractiveRebinding(int bindingIndex) {
    CheckBindingIndex(bindingIndex);
    const InputBinding& binding = bindings_[static_cast<std::size_t>(bindingIndex)];
    if (binding.isComposite) {
        throw InvalidOperationError("Cannot rebind composite binding '" + binding.name + "' of action '" + name_ +
                                    "' itself; rebind its parts instead");
    }
    const std::string expected = BindingControlType(bindingIndex);
    auto operation = std::make_shared<RebindingOperation>(SharedSelf("rebind"), bindingIndex, expected);
    // Where a button is expected, no canceling key is set here, since escape is itself a key that
    // such a binding could take.
    if (!NamesEqual(expected, "Button")) {
        operation->WithCancelingThrough("<Keyboard>/escape");
    }
    return operation;
}

}  // namespace corvane::platform
