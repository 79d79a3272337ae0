/*
 * Builds a device's control tree together with the float buffer behind it, and finds controls by
 * path. The Add methods all create controls through Create, which owns and links them;
 * AddStoredAxis also gives a control a slot in state_. Compound controls store some parts and
 * derive the rest, so one slot can feed several controls. A layout must be declared before the
 * first control is added.
 */
#include "platform/input/InputDevice.h"

#include "platform/core/Errors.h"
#include "platform/input/InputNames.h"

namespace corvane::platform {

InputDevice::~InputDevice() = default;

bool InputDevice::IsLayout(std::string_view layout) const {
    // A device can declare several layouts and answers to each of them, which lets a path for a
    // general layout match a more specific device.
    for (const auto& own : layouts_) {
        if (NamesEqual(own, layout)) {
            return true;
        }
    }
    return false;
}

InputControl* InputDevice::TryGetChildControl(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (InputControl* child : children_) {
        if (NamesEqual(child->name(), head)) {
            // From the second name on, the search continues in the child control's own method.
            return slash == std::string_view::npos ? child : child->TryGetChildControl(path.substr(slash + 1));
        }
    }
    return nullptr;
}

InputControl& InputDevice::GetChildControl(std::string_view path) const {
    InputControl* control = TryGetChildControl(path);
    if (control == nullptr) {
        throw ArgumentError("Cannot find control '" + std::string(path) + "' as child of '" + ToString() + "'", "path");
    }
    return *control;
}

std::string InputDevice::ToString() const {
    return layout() + ":/" + name_;
}

// Order matters: Create stamps each control with the layout declared last. Controls added before a
// further layout is declared keep the earlier one, and ForControl writes that into its paths.
void InputDevice::DeclareLayout(std::string layout) {
    layouts_.push_back(std::move(layout));
}

InputControl& InputDevice::Create(InputControl* parent, std::string name, InputControlKind kind, std::string layout) {
    // The constructor is private and open to this class as a friend, so std::make_unique could not
    // call it. With no layout declared, layouts_.back() would be undefined behaviour.
    auto control = std::unique_ptr<InputControl>(
        new InputControl(*this, parent, std::move(name), kind, std::move(layout), layouts_.back()));
    // The control lives on the heap, so this reference and the raw pointers in the tree stay valid
    // when owned_ grows.
    InputControl& ref = *control;
    owned_.push_back(std::move(control));
    allControls_.push_back(&ref);
    (parent != nullptr ? parent->children_ : children_).push_back(&ref);
    return ref;
}

InputControl& InputDevice::AddStoredAxis(InputControl* parent, std::string name, InputControlKind kind,
                                         std::string layout) {
    InputControl& control = Create(parent, std::move(name), kind, std::move(layout));
    // The index is the buffer size before the push: the first stored control gets slot 0, the next
    // slot 1. Changing the order of Add calls therefore changes the buffer layout.
    control.stateIndex_ = static_cast<int>(state_.size());
    state_.push_back(0.0f);
    return control;
}

InputControl& InputDevice::AddButton(std::string name, KeyCode keyCode) {
    InputControl& button = AddStoredAxis(nullptr, std::move(name), InputControlKind::Button, "Button");
    button.keyCode_ = keyCode;
    return button;
}

InputControl& InputDevice::AddKey(std::string name, KeyCode keyCode) {
    // Keys differ from buttons only in their layout; the Button kind gives them press tracking and
    // lets IsA accept them as buttons.
    InputControl& key = AddStoredAxis(nullptr, std::move(name), InputControlKind::Button, "Key");
    key.keyCode_ = keyCode;
    return key;
}

InputControl& InputDevice::AddAxis(std::string name) {
    return AddStoredAxis(nullptr, std::move(name), InputControlKind::Axis, "Axis");
}

// A stick uses two slots, x and y. The vector and its four direction buttons are computed from
// them.
InputControl& InputDevice::AddStick(std::string name) {
    InputControl& stick = Create(nullptr, std::move(name), InputControlKind::Vector2, "Stick");
    InputControl& x = AddStoredAxis(&stick, "x", InputControlKind::Axis, "Axis");
    InputControl& y = AddStoredAxis(&stick, "y", InputControlKind::Axis, "Axis");
    stick.source_ = InputControl::Source::Vector;
    // ReadFromState takes the sources by position, so x must come first.
    stick.sources_ = {&x, &y};
    // Positive y is up and positive x is right: x at -1 makes "left" read 1 and "right" read 0.
    const struct {
        const char* name;
        InputControl* axis;
        InputControl::Source half;
    } directions[] = {{"up", &y, InputControl::Source::PositiveHalf},
                      {"down", &y, InputControl::Source::NegativeHalf},
                      {"left", &x, InputControl::Source::NegativeHalf},
                      {"right", &x, InputControl::Source::PositiveHalf}};
    for (const auto& direction : directions) {
        InputControl& button = Create(&stick, direction.name, InputControlKind::Button, "Button");
        button.source_ = direction.half;
        button.sources_ = {direction.axis};
        button.synthetic_ = true;
    }
    return stick;
}

// The reverse of a stick: the four buttons have slots, and the axes and the vector are computed
// from them.
InputControl& InputDevice::AddDpad(std::string name) {
    InputControl& dpad = Create(nullptr, std::move(name), InputControlKind::Vector2, "Dpad");
    InputControl& up = AddStoredAxis(&dpad, "up", InputControlKind::Button, "Button");
    InputControl& down = AddStoredAxis(&dpad, "down", InputControlKind::Button, "Button");
    InputControl& left = AddStoredAxis(&dpad, "left", InputControlKind::Button, "Button");
    InputControl& right = AddStoredAxis(&dpad, "right", InputControlKind::Button, "Button");
    InputControl& x = Create(&dpad, "x", InputControlKind::Axis, "Axis");
    x.source_ = InputControl::Source::ButtonPair;
    // The negative side goes first because ButtonPair subtracts the first source from the second.
    // Right alone gives 1 - 0 = 1; for y, "down" takes the first place.
    x.sources_ = {&left, &right};
    x.synthetic_ = true;
    InputControl& y = Create(&dpad, "y", InputControlKind::Axis, "Axis");
    y.source_ = InputControl::Source::ButtonPair;
    y.sources_ = {&down, &up};
    y.synthetic_ = true;
    dpad.source_ = InputControl::Source::Vector;
    // The vector reads the computed axes, so up and right together give (1, 1), not scaled to unit
    // length.
    dpad.sources_ = {&x, &y};
    return dpad;
}

InputControl& InputDevice::AddVector2(std::string name, bool resetsEachFrame) {
    InputControl& vector = Create(nullptr, std::move(name), InputControlKind::Vector2, "Vector2");
    InputControl& x = AddStoredAxis(&vector, "x", InputControlKind::Axis, "Axis");
    InputControl& y = AddStoredAxis(&vector, "y", InputControlKind::Axis, "Axis");
    vector.source_ = InputControl::Source::Vector;
    vector.sources_ = {&x, &y};
    // The components carry the flag too, since they hold the slots while the vector has none.
    for (InputControl* control : {&vector, &x, &y}) {
        control->resetsEachFrame_ = resetsEachFrame;
    }
    return vector;
}

InputControl& InputDevice::AddVector3(std::string name, bool noisy) {
    InputControl& vector = Create(nullptr, std::move(name), InputControlKind::Vector3, "Vector3");
    InputControl& x = AddStoredAxis(&vector, "x", InputControlKind::Axis, "Axis");
    InputControl& y = AddStoredAxis(&vector, "y", InputControlKind::Axis, "Axis");
    InputControl& z = AddStoredAxis(&vector, "z", InputControlKind::Axis, "Axis");
    vector.source_ = InputControl::Source::Vector;
    // The third source makes ReadFromState fill z and report dimension 3.
    vector.sources_ = {&x, &y, &z};
    for (InputControl* control : {&vector, &x, &y, &z}) {
        control->noisy_ = noisy;
    }
    return vector;
}

InputControl& InputDevice::AddAnyOf(std::string name, const std::vector<InputControl*>& sources) {
    InputControl& any = Create(nullptr, std::move(name), InputControlKind::Button, "Button");
    any.source_ = InputControl::Source::MaxOf;
    // The sources are referenced, not made children, and must belong to this device because their
    // slots are read from its buffer. An empty list reads as 0.
    any.sources_.assign(sources.begin(), sources.end());
    any.synthetic_ = true;
    return any;
}

// Run this after the frame's values are in state_, since each button compares its current value
// with its last press state. The frame must be counted like Time::frameCount, or the "this frame"
// queries will not match.
void InputDevice::UpdatePressStates(int frame) {
    // The flat list also reaches nested buttons such as a stick's "up"; controls that are not
    // buttons return at once.
    for (InputControl* control : allControls_) {
        control->UpdatePressState(frame);
    }
}

}  // namespace corvane::platform
