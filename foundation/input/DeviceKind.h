#pragma once

namespace corvane {

// The kind of device the player used last.
enum class DeviceKind { Other = 0, KeyboardMouse = 1, Gamepad = 2 };

// "Other", "KeyboardMouse" or "Gamepad".
const char* DeviceKindName(DeviceKind kind);

}  // namespace corvane
