#pragma once

#include "platform/input/InputDevice.h"

namespace corvane::platform {

// A gamepad: "buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
// "select", "start", "leftStickPress", "rightStickPress" (legacy codes JoystickButton0 to 9 in that order),
// the analog "leftTrigger" and "rightTrigger", the sticks "leftStick" and "rightStick", and "dpad".
class Gamepad : public InputDevice {
public:
    Gamepad();
};

// The second gamepad family: a gamepad with a clickable touchpad ("touchpadButton"). Device type tests must
// look for it before the generic gamepad, which it also is.
class TouchpadGamepad : public Gamepad {
public:
    TouchpadGamepad();
};

}  // namespace corvane::platform
