/*
 * Builds the joystick's layout from one button and one stick.
 */
#include "platform/input/Joystick.h"

namespace corvane::platform {

Joystick::Joystick() {
    DeclareLayout("Joystick");
    AddButton("trigger");
    AddStick("stick");
}

}  // namespace corvane::platform
