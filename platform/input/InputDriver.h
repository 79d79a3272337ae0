#pragma once

#include <memory>
#include <type_traits>

#include "platform/input/InputDevice.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// The test-facing side of the input system (tests and the host's scripted timelines): simulated input that
// takes effect in the input step of a given frame (Time::frameCount() of that step), by default the next input
// step to run. Each control change becomes one state event, so a press and a release on the same frame are
// both seen. Input for a frame whose step has already run waits for the next step.
class InputDriver {
public:
    static constexpr int kNextStep = -1;

    static void Press(InputControl& control, int frame = kNextStep);
    static void Release(InputControl& control, int frame = kNextStep);
    // Pressed from the frame on, released `frames` input steps later.
    static void Hold(InputControl& control, int frames, int frame = kNextStep);
    // Buttons and axes take a float; sticks, positions, mouse deltas and scroll a Vector2; sensor readings a
    // Vector3. A control computed from others (a stick's direction, a dpad's axis, any key) or a value of the
    // wrong shape throws ArgumentError.
    static void Set(InputControl& control, float value, int frame = kNextStep);
    static void Set(InputControl& control, Vector2 value, int frame = kNextStep);
    static void Set(InputControl& control, Vector3 value, int frame = kNextStep);
    // Adds to a Vector2 control (two moves of the mouse in one frame add up to that frame's delta).
    static void Move(InputControl& control, Vector2 delta, int frame = kNextStep);
    // The same change as Set, sent as a delta state event that carries only this control's state.
    static void SendDeltaState(InputControl& control, Vector2 value, int frame = kNextStep);
    static void SendDeltaState(InputControl& control, float value, int frame = kNextStep);
    static void SendText(InputDevice& device, char32_t character, int frame = kNextStep);
    static void SendConfigurationChange(InputDevice& device, int frame = kNextStep);

    // A new device that connects in the frame's input step (onDeviceChange: Added).
    template <class T>
    static std::shared_ptr<T> Connect(int frame = kNextStep) {
        static_assert(std::is_base_of_v<InputDevice, T>, "devices derive from InputDevice");
        auto device = std::make_shared<T>();
        ScheduleConnect(device, frame);
        return device;
    }
    // Unplugs a device (Disconnected) or plugs it back in (Reconnected, same name and id).
    static void Disconnect(InputDevice& device, int frame = kNextStep);
    static void Reconnect(InputDevice& device, int frame = kNextStep);

private:
    static void ScheduleConnect(const std::shared_ptr<InputDevice>& device, int frame);
};

}  // namespace corvane::platform
