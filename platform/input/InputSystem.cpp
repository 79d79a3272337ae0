/*
 * Passes the static device calls on to the InputRuntime that is current when they are made, and
 * defines the two events; no device state is held here.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/InputRuntime.h"

namespace corvane::platform {

StaticEvent<InputEventPtr, const std::shared_ptr<InputDevice>&> InputSystem::onEvent;
StaticEvent<const std::shared_ptr<InputDevice>&, InputDeviceChange> InputSystem::onDeviceChange;

void InputSystem::Add(const std::shared_ptr<InputDevice>& device, const std::string& name) {
    InputRuntime::Current().AddDevice(device, name, InputDeviceChange::Added);
}

void InputSystem::RemoveDevice(InputDevice& device) {
    // The device must already be owned by a shared_ptr, or shared_from_this throws.
    InputRuntime::Current().RemoveDevice(device.shared_from_this(), InputDeviceChange::Removed);
}

const std::vector<std::shared_ptr<InputDevice>>& InputSystem::devices() {
    return InputRuntime::Current().devices();
}

}  // namespace corvane::platform
