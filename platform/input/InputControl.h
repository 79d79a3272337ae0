#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputValue.h"
#include "platform/input/KeyCode.h"

namespace corvane::platform {

class InputDevice;

enum class InputControlKind { Button, Axis, Vector2, Vector3 };

// One control of a device: a button, an axis, or a vector made of axis children. Controls are owned by their
// device and live as long as the input system of the engine that made the device, also after the device was
// removed, so a control seen in a callback stays readable.
class InputControl {
public:
    // Buttons count as pressed from this actuation and as released below kReleasePoint.
    static constexpr float kPressPoint = 0.5f;
    static constexpr float kReleasePoint = kPressPoint * 0.75f;

    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    const std::string& name() const { return name_; }
    // "Key", "Button", "Axis", "Stick", "Dpad", "Vector2" or "Vector3".
    const std::string& layout() const { return layout_; }
    InputControlKind kind() const { return kind_; }
    // "/Keyboard/space": the device's name, then the control names down from the device.
    std::string path() const;
    InputDevice& device() const { return *device_; }
    InputControl* parent() const { return parent_; }
    const std::vector<InputControl*>& children() const { return children_; }
    bool isLeaf() const { return children_.empty(); }
    // Noisy controls change without the player doing anything (sensors); synthetic ones are computed from
    // other controls (any key, a stick's up direction).
    bool noisy() const { return noisy_; }
    bool synthetic() const { return synthetic_; }
    // Mouse deltas and scroll go back to zero at the start of every input step.
    bool resetsEachFrame() const { return resetsEachFrame_; }
    KeyCode keyCode() const { return keyCode_; }
    // The device layout that declares this control ("Gamepad" for a gamepad family's south button).
    const std::string& declaringLayout() const { return declaringLayout_; }

    template <class T>
    T ReadValue() const {
        return ReadInputValue().As<T>();
    }
    InputValue ReadInputValue() const;
    float EvaluateMagnitude() const { return ReadInputValue().Magnitude(); }
    // The value in a state buffer of this control's device (its current state or an event's).
    InputValue ReadFromState(const std::vector<float>& state) const;

    // Button state as of the last input step; false for controls that are not buttons.
    bool isPressed() const { return pressed_; }
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;

    // True when the control has the expected layout or one that stands in for it: a key is a button, a button
    // is an axis, a stick or a dpad is a Vector2. An empty expectation accepts every control.
    bool IsA(std::string_view expectedLayout) const;

    // A descendant by its path relative to this control ("x", "leftStick/up"); nullptr when there is none.
    InputControl* TryGetChildControl(std::string_view relativePath) const;

    // "Key:/Keyboard/space".
    std::string ToString() const;

private:
    friend class InputDevice;
    friend class InputRuntime;
    enum class Source { Stored, PositiveHalf, NegativeHalf, ButtonPair, MaxOf, Vector };

    InputControl(InputDevice& device, InputControl* parent, std::string name, InputControlKind kind, std::string layout,
                 std::string declaringLayout);
    void UpdatePressState(int frame);

    InputDevice* device_;
    InputControl* parent_;
    std::string name_;
    InputControlKind kind_;
    std::string layout_;
    std::string declaringLayout_;
    std::vector<InputControl*> children_;
    Source source_ = Source::Stored;
    int stateIndex_ = -1;
    std::vector<const InputControl*> sources_;
    bool noisy_ = false;
    bool synthetic_ = false;
    bool resetsEachFrame_ = false;
    KeyCode keyCode_ = KeyCode::None;
    bool pressed_ = false;
    int pressedFrame_ = -1;
    int releasedFrame_ = -1;
};

}  // namespace corvane::platform
