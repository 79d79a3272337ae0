/*
 * Listens to the input system's events while enabled and remembers the device behind the last
 * change of device kind. An incoming event's device is classified and compared with the kind of
 * the remembered one; a change that survives the actuation test stores the new device and then
 * raises DeviceChanged. The static queries read the same stored device through the live instance.
 */
#include "foundation/input/InputDeviceTracker.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"

namespace corvane {

using namespace platform;

namespace {
constexpr const char* kSwitchPrefix = "Input device kind changed to ";
}  // namespace

StaticEvent<const std::shared_ptr<InputDevice>&, DeviceKind> InputDeviceTracker::DeviceChanged;

std::shared_ptr<InputDevice> InputDeviceTracker::CurrentDevice() {
    return Instance()->currentDevice_;
}

DeviceKind InputDeviceTracker::CurrentKind() {
    return ClassifyDevice(CurrentDevice().get());
}

DeviceKind InputDeviceTracker::ClassifyDevice(const InputDevice* device) {
    if (dynamic_cast<const Keyboard*>(device) != nullptr || dynamic_cast<const Mouse*>(device) != nullptr) {
        return DeviceKind::KeyboardMouse;
    }
    if (dynamic_cast<const Gamepad*>(device) != nullptr) {
        return DeviceKind::Gamepad;
    }
    return DeviceKind::Other;
}

void InputDeviceTracker::OnEnable() {
    inputEvents_ = InputSystem::onEvent.Subscribe(this, &InputDeviceTracker::OnInputEvent);
}

void InputDeviceTracker::OnDisable() {
    inputEvents_.Reset();
}

void InputDeviceTracker::OnInputEvent(InputEventPtr inputEvent, const std::shared_ptr<InputDevice>& device) {
    const DeviceKind kind = ClassifyDevice(device.get());
    // Kinds are compared, not devices: going from keyboard to mouse keeps the keyboard current. An
    // empty current device counts as Other.
    if (ClassifyDevice(currentDevice_.get()) == kind) {
        return;
    }
    // Only a state event is tested for real actuation; any other event (delta state, text, configuration)
    // switches at once.
    if (inputEvent.IsA<StateEvent>() &&
        (!device || inputEvent.EnumerateChangedControls(*device, ChangeThreshold).empty())) {
        return;
    }
    // Stored before the event is raised, so a handler that calls CurrentKind gets the new kind.
    currentDevice_ = device;
    Debug::Log(std::string(kSwitchPrefix) + DeviceKindName(kind), this);
    DeviceChanged.Raise(device, kind);
}

}  // namespace corvane
