#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Event.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"

namespace corvane::platform {

// The values of the device-change notification; 2 is a disconnection (a gamepad unplugged).
enum class InputDeviceChange { Added = 0, Removed = 1, Disconnected = 2, Reconnected = 3 };

// The input system of the running engine: its devices and its notifications. Devices, actions and their state
// belong to one engine; a new engine starts without devices and without listeners.
class InputSystem {
public:
    // Adds a device at once and raises onDeviceChange with Added. An empty name takes the layout's name,
    // numbered from the second device of that name on ("Gamepad", "Gamepad1").
    template <class T>
    static std::shared_ptr<T> AddDevice(const std::string& name = {}) {
        static_assert(std::is_base_of_v<InputDevice, T>, "devices derive from InputDevice");
        auto device = std::make_shared<T>();
        Add(device, name);
        return device;
    }
    // Removes a device at once: actions it drove are cancelled, then onDeviceChange is raised with Removed.
    // A device that is not added is left alone.
    static void RemoveDevice(InputDevice& device);
    // The connected devices, in the order they were added.
    static const std::vector<std::shared_ptr<InputDevice>>& devices();

    // Every event of the input step, with its device, before the event is applied (so a listener can compare
    // the event with the device's current state). Listeners run on the main thread inside the input step.
    static StaticEvent<InputEventPtr, const std::shared_ptr<InputDevice>&> onEvent;
    // Devices added, removed, disconnected and reconnected.
    static StaticEvent<const std::shared_ptr<InputDevice>&, InputDeviceChange> onDeviceChange;

private:
    static void Add(const std::shared_ptr<InputDevice>& device, const std::string& name);
};

}  // namespace corvane::platform
