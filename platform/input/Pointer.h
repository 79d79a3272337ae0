#pragma once

#include "platform/input/InputDevice.h"

namespace corvane::platform {

// Pointing devices: "position" and "delta" (the movement of the current frame, back to zero at the next input
// step unless moved again).
class Pointer : public InputDevice {
public:
    Pointer();
};

// "leftButton", "rightButton", "middleButton", "backButton", "forwardButton" (legacy codes Mouse0 to Mouse4)
// and "scroll" (per frame, like the delta).
class Mouse : public Pointer {
public:
    Mouse();
};

// "tip", "eraser" and "pressure".
class Pen : public Pointer {
public:
    Pen();
};

// "press" for the primary touch.
class Touchscreen : public Pointer {
public:
    Touchscreen();
};

}  // namespace corvane::platform
