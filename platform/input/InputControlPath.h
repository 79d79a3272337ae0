#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

class InputControl;
class InputDevice;

// Control paths: `<Layout>/control/child` names a control on every device of the layout (or of a derived one),
// `/DeviceName/control` on one device. Names compare without regard to case. Paths come from content and from
// player-writable preferences, so a path that does not parse or names nothing simply matches no control.
class InputControlPath {
public:
    // Every control that the path names on the given devices, in device order.
    static std::vector<InputControl*> TryFindControls(std::string_view path,
                                                      const std::vector<std::shared_ptr<InputDevice>>& devices);
    // True when the path names exactly this control.
    static bool Matches(std::string_view path, const InputControl& control);
    // True when the path names this control, one of its parents, or its device (`<Mouse>` covers every mouse
    // control).
    static bool MatchesPrefix(std::string_view path, const InputControl& control);
    // The path a rebinding stores for a control: the layout that declares the control, then its names
    // ("<Gamepad>/buttonSouth" for any gamepad family).
    static std::string ForControl(const InputControl& control);
};

}  // namespace corvane::platform
