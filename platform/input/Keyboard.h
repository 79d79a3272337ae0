#pragma once

#include "platform/input/InputDevice.h"

namespace corvane::platform {

// A keyboard: one key control per key ("space", "a", "digit1", "leftShift", "escape", "f1", ...), each with its
// legacy key code, plus the synthetic "anyKey", "shift", "ctrl" and "alt".
class Keyboard : public InputDevice {
public:
    Keyboard();
};

}  // namespace corvane::platform
