/*
 * Turns simulated input from tests into ScheduledInput entries for the InputRuntime, without
 * touching device state itself. The value calls go through ScheduleValue, which checks the control
 * and the shape of the value, while text, configuration and connection changes go straight to
 * ScheduleFor. ScheduleFor settles the frame and queues the entry. Nothing takes effect until the
 * runtime's input step for that frame picks it up.
 */
#include "platform/input/InputDriver.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/input/InputRuntime.h"

namespace corvane::platform {

namespace {
using Kind = ScheduledInput::Kind;

// Moves a frame that can no longer be served to the next step. With frame 5 next, a request for 3
// or kNextStep gives 5, and a request for 8 stays 8.
int FrameOf(int frame) {
    const int next = InputRuntime::Current().NextInputFrame();
    return frame == InputDriver::kNextStep || frame < next ? next : frame;
}

void ScheduleFor(InputDevice& device, Kind kind, int frame, InputControl* control = nullptr, InputValue value = {},
                 char32_t character = 0) {
    ScheduledInput input;
    input.frame = FrameOf(frame);
    input.kind = kind;
    // The entry shares ownership of the device, which also keeps the raw control pointer valid
    // while the entry waits. The device must already be held by a shared_ptr.
    input.device = device.shared_from_this();
    input.control = control;
    input.value = value;
    input.character = character;
    InputRuntime::Current().Schedule(std::move(input));
}

void ScheduleValue(InputControl& control, Kind kind, InputValue value, int frame) {
    // An empty result means the control has no stored floats of its own, so a written value would
    // have nowhere to go.
    const auto slots = InputRuntime::StoredIndices(control);
    if (slots.empty()) {
        throw ArgumentError("Control '" + control.ToString() + "' is computed from other controls; set those instead",
                            "control");
    }
    // A control has one slot per component, so a Vector2 fits two slots and a float one. A
    // mismatch is reported here, at the call, rather than later in the input step.
    if (static_cast<int>(slots.size()) != value.dimension) {
        throw ArgumentError("Control '" + control.ToString() + "' takes " + std::to_string(slots.size()) +
                                " components, not " + std::to_string(value.dimension),
                            "value");
    }
    ScheduleFor(control.device(), kind, frame, &control, value);
}
}  // namespace

void InputDriver::Press(InputControl& control, int frame) {
    Set(control, 1.0f, frame);
}

void InputDriver::Release(InputControl& control, int frame) {
    Set(control, 0.0f, frame);
}

void InputDriver::Hold(InputControl& control, int frames, int frame) {
    if (frames < 1) {
        throw ArgumentOutOfRangeError("frames", "A hold lasts at least one frame");
    }
    // Resolved once so that both ends count from the same frame. With frame 10 next, a hold of 3
    // presses on 10 and releases on 13; adding 3 to the raw kNextStep would give 2.
    const int start = FrameOf(frame);
    Press(control, start);
    Release(control, start + frames);
}

void InputDriver::Set(InputControl& control, float value, int frame) {
    ScheduleValue(control, Kind::Set, InputValue::Of(value), frame);
}

void InputDriver::Set(InputControl& control, Vector2 value, int frame) {
    ScheduleValue(control, Kind::Set, InputValue::Of(value), frame);
}

void InputDriver::Set(InputControl& control, Vector3 value, int frame) {
    ScheduleValue(control, Kind::Set, InputValue::Of(value), frame);
}

void InputDriver::Move(InputControl& control, Vector2 delta, int frame) {
    ScheduleValue(control, Kind::Move, InputValue::Of(delta), frame);
}

void InputDriver::SendDeltaState(InputControl& control, Vector2 value, int frame) {
    ScheduleValue(control, Kind::DeltaState, InputValue::Of(value), frame);
}

void InputDriver::SendDeltaState(InputControl& control, float value, int frame) {
    ScheduleValue(control, Kind::DeltaState, InputValue::Of(value), frame);
}

void InputDriver::SendText(InputDevice& device, char32_t character, int frame) {
    ScheduleFor(device, Kind::Text, frame, nullptr, {}, character);
}

void InputDriver::SendConfigurationChange(InputDevice& device, int frame) {
    ScheduleFor(device, Kind::Configuration, frame);
}

void InputDriver::Disconnect(InputDevice& device, int frame) {
    ScheduleFor(device, Kind::Disconnect, frame);
}

void InputDriver::Reconnect(InputDevice& device, int frame) {
    ScheduleFor(device, Kind::Reconnect, frame);
}

void InputDriver::ScheduleConnect(const std::shared_ptr<InputDevice>& device, int frame) {
    ScheduleFor(*device, Kind::Connect, frame);
}

}  // namespace corvane::platform
