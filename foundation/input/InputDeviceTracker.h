#pragma once

#include <memory>

#include "foundation/core/Singleton.h"
#include "foundation/input/DeviceKind.h"
#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"

namespace corvane {

// Follows the kind of device the player used last: a device of another kind becomes current when it produces
// real input. Found by search through Singleton (it does not register itself).
class InputDeviceTracker : public Singleton<InputDeviceTracker> {
public:
    // Least actuation of a control for a state event to count as input.
    float ChangeThreshold = 0.001f;

    // Raised after each switch with the new current device and its kind; handlers are added and removed on it
    // directly.
    static platform::StaticEvent<const std::shared_ptr<platform::InputDevice>&, DeviceKind> DeviceChanged;

    // The device of the last switch (empty before the first). Both raise a null-reference error without a
    // live tracker.
    static std::shared_ptr<platform::InputDevice> CurrentDevice();
    static DeviceKind CurrentKind();
    // By device class, derived classes included: keyboard, then mouse, then gamepad; anything else (or no
    // device) is Other.
    static DeviceKind ClassifyDevice(const platform::InputDevice* device);

    void OnEnable() override;
    void OnDisable() override;

    // The input system's per-event callback; runs before the event is applied to its device.
    void OnInputEvent(platform::InputEventPtr inputEvent, const std::shared_ptr<platform::InputDevice>& device);

private:
    // Kept after the device is removed, so the kind stays until another device takes over.
    std::shared_ptr<platform::InputDevice> currentDevice_;
    platform::Subscription inputEvents_;
};

}  // namespace corvane
