#pragma once

#include "platform/input/InputDevice.h"

namespace corvane::platform {

// A flight-style joystick: "trigger" and "stick".
class Joystick : public InputDevice {
public:
    Joystick();
};

}  // namespace corvane::platform
