#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputControl.h"

namespace corvane::platform {

// A device and its controls. Devices are made by InputSystem::AddDevice (or the test driver's Connect) and
// shared: whoever keeps one (the device tracker keeps the last used) can still read it after it was removed.
// Each class calls DeclareLayout with its name, so a path for a base layout (`<Gamepad>`, `<Pointer>`) matches
// every derived device.
class InputDevice : public std::enable_shared_from_this<InputDevice> {
public:
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    // "Gamepad", "Gamepad1" for the second one, ...; set when the device is first added.
    const std::string& name() const { return name_; }
    // The most derived layout ("TouchpadGamepad").
    const std::string& layout() const { return layouts_.back(); }
    // True when the device is of the layout or derives from it.
    bool IsLayout(std::string_view layout) const;
    int deviceId() const { return deviceId_; }
    // True while the device is connected (between being added and being removed or disconnected).
    bool added() const { return added_; }

    const std::vector<InputControl*>& children() const { return children_; }
    // Every control, parents before their children.
    const std::vector<InputControl*>& allControls() const { return allControls_; }
    // A control by its path below the device ("space", "leftStick/x"); nullptr when there is none.
    InputControl* TryGetChildControl(std::string_view path) const;
    // The same; a missing control throws ArgumentError.
    InputControl& GetChildControl(std::string_view path) const;

    // One float per stored control; derived controls (a stick's directions, any key) are computed from it.
    const std::vector<float>& state() const { return state_; }

    // "Gamepad:/Gamepad".
    std::string ToString() const;

protected:
    InputDevice() = default;

    // Starts the controls of a layout; each device class declares its own after its base's.
    void DeclareLayout(std::string layout);

    InputControl& AddButton(std::string name, KeyCode keyCode = KeyCode::None);
    InputControl& AddKey(std::string name, KeyCode keyCode);
    InputControl& AddAxis(std::string name);
    // A stick: axes x and y, and the synthetic direction buttons up, down, left and right.
    InputControl& AddStick(std::string name);
    // A dpad: buttons up, down, left and right, and the synthetic axes x and y.
    InputControl& AddDpad(std::string name);
    InputControl& AddVector2(std::string name, bool resetsEachFrame = false);
    InputControl& AddVector3(std::string name, bool noisy);
    // A synthetic button as strong as the strongest of its sources.
    InputControl& AddAnyOf(std::string name, const std::vector<InputControl*>& sources);

private:
    friend class InputRuntime;

    InputControl& Create(InputControl* parent, std::string name, InputControlKind kind, std::string layout);
    InputControl& AddStoredAxis(InputControl* parent, std::string name, InputControlKind kind, std::string layout);
    void UpdatePressStates(int frame);

    std::string name_;
    std::vector<std::string> layouts_;
    int deviceId_ = 0;
    bool added_ = false;
    std::vector<std::unique_ptr<InputControl>> owned_;
    std::vector<InputControl*> allControls_;
    std::vector<InputControl*> children_;
    std::vector<float> state_;
};

}  // namespace corvane::platform
