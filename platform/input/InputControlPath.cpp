/*
 * Parses control paths and compares them with the control trees of devices. Parse splits the text
 * into a device part and control names. TryFindControls then walks down from each matching device,
 * while the two match methods start at a control and compare its chain of parents with the parsed
 * names. Text that does not parse ends in an empty list or false, without an exception.
 */
#include "platform/input/InputControlPath.h"

#include <optional>

#include "platform/input/InputControl.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputNames.h"

namespace corvane::platform {

namespace {
// The views point into the text given to Parse, so that text must outlive this struct.
struct ParsedPath {
    bool byLayout = false;
    std::string_view device;
    std::vector<std::string_view> controls;
};

// "<Gamepad>/leftStick/up" yields byLayout, device "Gamepad" and controls "leftStick", "up".
// "<Mouse>" alone is valid and has no controls.
std::optional<ParsedPath> Parse(std::string_view path) {
    ParsedPath parsed;
    std::string_view rest;
    if (path.size() >= 2 && path.front() == '<') {
        const auto close = path.find('>');
        // Rejects an unclosed bracket and the empty "<>".
        if (close == std::string_view::npos || close == 1) {
            return std::nullopt;
        }
        parsed.byLayout = true;
        parsed.device = path.substr(1, close - 1);
        rest = path.substr(close + 1);
    } else if (path.size() >= 2 && path.front() == '/') {
        const auto next = path.find('/', 1);
        parsed.device = path.substr(1, next == std::string_view::npos ? std::string_view::npos : next - 1);
        // The rest keeps its leading slash, so the loop below handles both path forms alike.
        rest = next == std::string_view::npos ? std::string_view() : path.substr(next);
    } else {
        return std::nullopt;
    }
    while (!rest.empty()) {
        // Catches text directly after the bracket, as in "<Gamepad>leftStick".
        if (rest.front() != '/') {
            return std::nullopt;
        }
        rest.remove_prefix(1);
        const auto next = rest.find('/');
        const std::string_view segment = rest.substr(0, next);
        // An empty segment comes from a doubled or trailing slash and makes the whole path
        // invalid.
        if (segment.empty()) {
            return std::nullopt;
        }
        parsed.controls.push_back(segment);
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    }
    return parsed;
}

bool DeviceMatches(const ParsedPath& path, const InputDevice& device) {
    return path.byLayout ? device.IsLayout(path.device) : NamesEqual(device.name(), path.device);
}

// The control's names from the device down.
std::vector<const InputControl*> Chain(const InputControl& control) {
    std::vector<const InputControl*> chain;
    for (const InputControl* c = &control; c != nullptr; c = c->parent()) {
        // Parent links run upward, so inserting at the front puts the top-level control first, in
        // the order of the parsed names.
        chain.insert(chain.begin(), c);
    }
    return chain;
}

InputControl* Find(const ParsedPath& path, const InputDevice& device) {
    // A path that names only a device finds no control here, although MatchesPrefix accepts it.
    if (path.controls.empty()) {
        return nullptr;
    }
    const std::vector<InputControl*>* level = &device.children();
    InputControl* found = nullptr;
    for (std::string_view name : path.controls) {
        found = nullptr;
        for (InputControl* candidate : *level) {
            if (NamesEqual(candidate->name(), name)) {
                found = candidate;
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        level = &found->children();
    }
    return found;
}

bool MatchesChain(std::string_view path, const InputControl& control, bool prefix) {
    const auto parsed = Parse(path);
    if (!parsed || !DeviceMatches(*parsed, control.device())) {
        return false;
    }
    const auto chain = Chain(control);
    // A path longer than the chain must be refused even for a prefix, or chain[i] below would run
    // past the end.
    if (parsed->controls.size() > chain.size() || (!prefix && parsed->controls.size() != chain.size())) {
        return false;
    }
    // For the control leftStick/up, "<Gamepad>/leftStick" passes as a prefix but not as an exact
    // match. With no control names the loop is skipped and the device match alone decides.
    for (std::size_t i = 0; i < parsed->controls.size(); ++i) {
        if (!NamesEqual(parsed->controls[i], chain[i]->name())) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::vector<InputControl*> InputControlPath::TryFindControls(std::string_view path,
                                                             const std::vector<std::shared_ptr<InputDevice>>& devices) {
    std::vector<InputControl*> found;
    const auto parsed = Parse(path);
    if (!parsed) {
        return found;
    }
    for (const auto& device : devices) {
        if (DeviceMatches(*parsed, *device)) {
            // Each device adds at most one control, since Find takes the first name match at every
            // level.
            if (InputControl* control = Find(*parsed, *device)) {
                found.push_back(control);
            }
        }
    }
    return found;
}

bool InputControlPath::Matches(std::string_view path, const InputControl& control) {
    return MatchesChain(path, control, false);
}

bool InputControlPath::MatchesPrefix(std::string_view path, const InputControl& control) {
    return MatchesChain(path, control, true);
}

std::string InputControlPath::ForControl(const InputControl& control) {
    // The declaring layout is one of the device's own layouts, so the device test in Matches
    // accepts the result for this same control.
    std::string path = "<" + control.declaringLayout() + ">";
    for (const InputControl* c : Chain(control)) {
        path += "/" + c->name();
    }
    return path;
}

}  // namespace corvane::platform
