#pragma once

#include "platform/input/KeyCode.h"

namespace corvane::platform {

// The legacy input manager's key queries, answered from the connected devices: keyboard keys, mouse buttons
// (Mouse0 to Mouse4) and gamepad buttons (JoystickButton0 to 9). "Down" and "up" mean pressed or released in
// this frame's input step.
class Input {
public:
    static bool anyKey();
    static bool anyKeyDown();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace corvane::platform
