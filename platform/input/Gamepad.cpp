/*
 * Declares the controls of both gamepad kinds in their constructors, by name and, for ten buttons,
 * legacy key code.
 */
#include "platform/input/Gamepad.h"

namespace corvane::platform {

Gamepad::Gamepad() {
    DeclareLayout("Gamepad");
    AddButton("buttonSouth", KeyCode::JoystickButton0);
    AddButton("buttonEast", KeyCode::JoystickButton1);
    AddButton("buttonWest", KeyCode::JoystickButton2);
    AddButton("buttonNorth", KeyCode::JoystickButton3);
    AddButton("leftShoulder", KeyCode::JoystickButton4);
    AddButton("rightShoulder", KeyCode::JoystickButton5);
    AddButton("select", KeyCode::JoystickButton6);
    AddButton("start", KeyCode::JoystickButton7);
    AddButton("leftStickPress", KeyCode::JoystickButton8);
    AddButton("rightStickPress", KeyCode::JoystickButton9);
    // The triggers are added by name alone, with no legacy code.
    AddButton("leftTrigger");
    AddButton("rightTrigger");
    AddStick("leftStick");
    AddStick("rightStick");
    AddDpad("dpad");
}

// The Gamepad constructor has run by now, so its controls are added before the touchpad button.
TouchpadGamepad::TouchpadGamepad() {
    DeclareLayout("TouchpadGamepad");
    AddButton("touchpadButton");
}

}  // namespace corvane::platform
