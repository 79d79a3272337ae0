/*
 * Runs the input step of each frame and keeps the lists of devices, enabled actions and running
 * rebindings. Update clears per-frame controls, runs pending initial checks and then plays the due
 * scheduled input in frame order. Run turns an input into a device change or an event; Dispatch
 * shows the event to listeners and rebindings before ChangeState stores the new state and tells
 * the actions. Callbacks can re-enter this class, so loops that call out work on copies of the
 * lists.
 */
#include "platform/input/InputRuntime.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/InputAction.h"
#include "platform/input/RebindingOperation.h"

namespace corvane::platform {

namespace {
// Kept outside the instance so that the number goes on growing when a new runtime is created. It
// rises with a new runtime and with a device being added or removed, so a result remembered with
// an older number can be recognised as stale.
int& VersionCounter() {
    static int version = 0;
    return version;
}
}  // namespace

InputRuntime::InputRuntime() {
    ++VersionCounter();
    hook_ = Engine::Current().AddPhaseHook(FramePhase::Input, [this] { Update(); });
}

InputRuntime::~InputRuntime() = default;

InputRuntime& InputRuntime::Current() {
    return Engine::Current().Service<InputRuntime>();
}

int InputRuntime::ResolutionVersion() {
    return VersionCounter();
}

// ---- Devices --------------------------------------------------------------------------------------------

std::string InputRuntime::UniqueName(const InputDevice& device, const std::string& name) const {
    // Names are checked against known_, which keeps devices after their removal, so an unplugged
    // device's name is not given to another. With \"Gamepad\" taken the next ones become
    // \"Gamepad1\" and \"Gamepad2\".
    std::string base = name.empty() ? device.layout() : name;
    auto taken = [this](const std::string& candidate) {
        return std::any_of(known_.begin(), known_.end(),
                           [&candidate](const auto& other) { return other->name() == candidate; });
    };
    if (!taken(base)) {
        return base;
    }
    for (int suffix = 1;; ++suffix) {
        std::string candidate = base + std::to_string(suffix);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

void InputRuntime::AddDevice(const std::shared_ptr<InputDevice>& device, const std::string& name,
                             InputDeviceChange change) {
    if (device->added_) {
        return;
    }
    // An id of 0 marks a device that was never added. One that comes back skips this block and
    // keeps its name and id; a name passed for it is ignored.
    if (device->deviceId_ == 0) {
        device->name_ = UniqueName(*device, name);
        device->deviceId_ = nextDeviceId_++;
        known_.push_back(device);
    }
    device->added_ = true;
    devices_.push_back(device);
    ++VersionCounter();
    // Raised last, so listeners already find the device listed and marked as added.
    Engine::Guard(nullptr, [&] { InputSystem::onDeviceChange.Raise(device, change); });
}

void InputRuntime::RemoveDevice(const std::shared_ptr<InputDevice>& device, InputDeviceChange change) {
    if (!device->added_) {
        return;
    }
    // Collected while the device is still listed and the version unchanged, since the question is
    // which actions used it before it went. The shared pointers keep these actions alive until
    // they are reevaluated below.
    std::vector<std::shared_ptr<InputAction>> affected;
    for (const auto& action : EnabledActions()) {
        if (action->UsesDevice(*device)) {
            affected.push_back(action);
        }
    }
    devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
    device->added_ = false;
    ++VersionCounter();
    // A device comes back at rest.
    std::fill(device->state_.begin(), device->state_.end(), 0.0f);
    // Must follow the reset, so that the press states are worked out from the zeroed values.
    device->UpdatePressStates(Time::frameCount());
    for (const auto& action : affected) {
        // Checked again because an action can be disabled between being collected and its turn
        // here.
        if (action->enabled()) {
            action->Reevaluate();
        }
    }
    Engine::Guard(nullptr, [&] { InputSystem::onDeviceChange.Raise(device, change); });
}

// ---- Actions and rebindings -----------------------------------------------------------------------------

void InputRuntime::RegisterEnabled(const std::shared_ptr<InputAction>& action) {
    // Registering the same action twice has no effect, which keeps it from being notified twice
    // for one change.
    for (const auto& entry : enabled_) {
        if (entry.lock() == action) {
            return;
        }
    }
    enabled_.push_back(action);
}

// Returns the live, enabled actions and drops the rest from the list on the way, so an action that
// was disabled has to be registered again. The strong pointers returned let callers iterate safely
// while callbacks enable, disable or release actions.
std::vector<std::shared_ptr<InputAction>> InputRuntime::EnabledActions() {
    std::vector<std::shared_ptr<InputAction>> live;
    std::vector<std::weak_ptr<InputAction>> kept;
    for (const auto& entry : enabled_) {
        if (auto action = entry.lock(); action && action->enabled()) {
            live.push_back(action);
            kept.push_back(entry);
        }
    }
    enabled_ = std::move(kept);
    return live;
}

void InputRuntime::StartRebinding(const std::shared_ptr<RebindingOperation>& operation) {
    rebindings_.push_back(operation);
}

// Matches by address, as the caller has a reference and no shared pointer.
void InputRuntime::StopRebinding(const RebindingOperation& operation) {
    rebindings_.erase(std::remove_if(rebindings_.begin(), rebindings_.end(),
                                     [&operation](const auto& running) { return running.get() == &operation; }),
                      rebindings_.end());
}

// ---- The input step -------------------------------------------------------------------------------------

void InputRuntime::Schedule(ScheduledInput input) {
    scheduled_.push_back(std::move(input));
}

int InputRuntime::NextInputFrame() const {
    // Before the first frame, the first frame's step is next.
    const int frame = std::max(Time::frameCount(), 1);
    // Once this frame's step has begun, the next one belongs to the following frame. At frame 7
    // the answer is 7 if the last step was 6, and 8 if it was 7.
    return lastInputFrame_ >= frame ? frame + 1 : frame;
}

void InputRuntime::Update() {
    const int frame = Time::frameCount();
    // Set before any callback runs, so input scheduled from one is given the next frame.
    lastInputFrame_ = frame;
    // Comes before the new input, so that this frame's moves add up from zero and not from the
    // last frame's total.
    ResetPerFrameControls();
    for (const auto& action : EnabledActions()) {
        if (action->enabled() && action->needsInitialCheck_) {
            action->RunInitialCheck();
        }
    }

    // Input scheduled from inside this step's callbacks waits for the next step.
    std::vector<ScheduledInput> due;
    std::vector<ScheduledInput> later;
    for (auto& input : scheduled_) {
        (input.frame <= frame ? due : later).push_back(std::move(input));
    }
    // Put back before anything runs: callbacks append to scheduled_, and assigning it afterwards
    // would lose their entries.
    scheduled_ = std::move(later);
    // Stable, so inputs for the same frame keep the order in which they were scheduled and a press
    // stays ahead of its release.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    for (const auto& input : due) {
        Run(input);
    }
}

void InputRuntime::ResetPerFrameControls() {
    // A copy, because ChangeState notifies actions and their callbacks may add or remove devices.
    const auto devices = devices_;
    for (const auto& device : devices) {
        std::vector<float> state = device->state_;
        bool changed = false;
        for (InputControl* control : device->allControls_) {
            if (control->resetsEachFrame_ && control->stateIndex_ >= 0 &&
                state[static_cast<std::size_t>(control->stateIndex_)] != 0.0f) {
                state[static_cast<std::size_t>(control->stateIndex_)] = 0.0f;
                changed = true;
            }
        }
        // Devices with nothing to clear are skipped, so their actions get no notification. The
        // reset goes to the actions directly, without an event for listeners.
        if (changed) {
            ChangeState(*device, std::move(state), true);
        }
    }
}

void InputRuntime::Run(const ScheduledInput& input) {
    InputEvent event;
    event.deviceId = input.device->deviceId_;
    event.time = Time::realtimeSinceStartup();
    switch (input.kind) {
        case ScheduledInput::Kind::Connect:
            AddDevice(input.device, {}, InputDeviceChange::Added);
            return;
        case ScheduledInput::Kind::Reconnect:
            AddDevice(input.device, {}, InputDeviceChange::Reconnected);
            return;
        case ScheduledInput::Kind::Disconnect:
            RemoveDevice(input.device, InputDeviceChange::Disconnected);
            return;
        case ScheduledInput::Kind::Text:
            event.type = TextEvent::Type;
            event.character = input.character;
            break;
        case ScheduledInput::Kind::Configuration:
            event.type = DeviceConfigurationEvent::Type;
            break;
        case ScheduledInput::Kind::Set:
        case ScheduledInput::Kind::Move:
        case ScheduledInput::Kind::DeltaState: {
            // Starts from the state at this moment, not at scheduling, so earlier inputs of the
            // same step count. Two moves of 3 and 4 on a cleared control leave 7.
            std::vector<float> state = input.device->state_;
            const std::vector<int> indices = StoredIndices(*input.control);
            for (std::size_t i = 0; i < indices.size(); ++i) {
                const float component = i == 0   ? input.value.value.x
                                        : i == 1 ? input.value.value.y
                                                 : input.value.value.z;
                float& slot = state[static_cast<std::size_t>(indices[i])];
                slot = input.kind == ScheduledInput::Kind::Move ? slot + component : component;
            }
            if (input.kind == ScheduledInput::Kind::DeltaState) {
                // A delta event holds one unbroken range, from the lowest slot to the highest.
                // Slots 4 and 5 give offset 4 and two values; a slot lying between would carry its
                // current value. The range needs at least one index, which ScheduleValue makes
                // sure of for the driver's inputs.
                const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
                event.type = DeltaStateEvent::Type;
                event.stateOffset = *low;
                event.stateValues.assign(state.begin() + *low, state.begin() + *high + 1);
            } else {
                event.type = StateEvent::Type;
                event.stateValues = std::move(state);
            }
            break;
        }
    }
    // Events for a device that is not connected are dropped, while the connection changes above
    // have returned already.
    if (input.device->added_) {
        Dispatch(event, input.device);
    }
}

void InputRuntime::Dispatch(const InputEvent& event, const std::shared_ptr<InputDevice>& device) {
    const InputEventPtr eventPtr(&event);
    // Listeners run before the state changes, so they can still compare the event with the
    // device's current values.
    Engine::Guard(nullptr, [&] { InputSystem::onEvent.Raise(eventPtr, device); });
    // A listener may have removed the device, and applying the event would then undo its reset to
    // rest.
    if (!device->added_) {
        return;
    }
    // A consumed event still updates the device's state, but the actions are not told, so the
    // press that picks a new binding does not also trigger an action.
    const bool consumed = OfferToRebindings(eventPtr, *device);
    if (event.type == StateEvent::Type || event.type == DeltaStateEvent::Type) {
        ChangeState(*device, eventPtr.StateFor(*device), !consumed);
    }
}

bool InputRuntime::OfferToRebindings(const InputEventPtr& event, InputDevice& device) {
    bool consumed = false;
    // The copy keeps an operation alive and the loop valid when OnEvent leads to StopRebinding.
    const auto running = rebindings_;
    for (const auto& operation : running) {
        // OnEvent stands first in the expression so that the remaining operations still get an
        // event that one has already consumed.
        consumed = operation->OnEvent(event, device) || consumed;
    }
    return consumed;
}

void InputRuntime::ChangeState(InputDevice& device, std::vector<float> state, bool notifyActions) {
    // The old values are kept because actions receive them next to the updated device. Press
    // states are refreshed before the actions run, so both agree with the new state.
    std::vector<float> old = std::move(device.state_);
    device.state_ = std::move(state);
    device.UpdatePressStates(Time::frameCount());
    if (!notifyActions) {
        return;
    }
    for (const auto& action : EnabledActions()) {
        if (action->enabled()) {
            action->OnStateChange(device, old);
        }
    }
}

// Gives the state slots a value can be written to, in component order: one for a stored control,
// one per source for a vector. Other computed controls give an empty list.
std::vector<int> InputRuntime::StoredIndices(const InputControl& control) {
    if (control.stateIndex_ >= 0) {
        return {control.stateIndex_};
    }
    std::vector<int> indices;
    if (control.source_ != InputControl::Source::Vector) {
        return indices;
    }
    for (const InputControl* source : control.sources_) {
        // One source without a slot of its own makes the whole vector unwritable, so the indices
        // gathered so far are discarded.
        if (source->stateIndex_ < 0) {
            return {};
        }
        indices.push_back(source->stateIndex_);
    }
    return indices;
}

}  // namespace corvane::platform
