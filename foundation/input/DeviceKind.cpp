/*
 * Turns a device kind into fixed text; a value outside the enum also comes out as "Other".
 */
#include "foundation/input/DeviceKind.h"

namespace corvane {

const char* DeviceKindName(DeviceKind kind) {
    switch (kind) {
        case DeviceKind::KeyboardMouse:
            return "KeyboardMouse";
        case DeviceKind::Gamepad:
            return "Gamepad";
        case DeviceKind::Other:
            break;
    }
    return "Other";
}

}  // namespace corvane
