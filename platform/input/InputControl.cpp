/*
 * Computes control values from a device's flat float buffer and tracks button presses by frame. A
 * stored control reads its own slot; the others are evaluated recursively from their source
 * controls. Press state changes only in UpdatePressState, so between calls it can differ from what
 * ReadInputValue returns.
 */
#include "platform/input/InputControl.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputNames.h"

namespace corvane::platform {

InputControl::InputControl(InputDevice& device, InputControl* parent, std::string name, InputControlKind kind,
                           std::string layout, std::string declaringLayout)
    : device_(&device),
      parent_(parent),
      name_(std::move(name)),
      kind_(kind),
      layout_(std::move(layout)),
      declaringLayout_(std::move(declaringLayout)) {}

std::string InputControl::path() const {
    std::string result = "/" + name_;
    // Parents are put in front one by one: "/up" becomes "/leftStick/up", and the device name is
    // added last.
    for (const InputControl* p = parent_; p != nullptr; p = p->parent_) {
        result.insert(0, "/" + p->name_);
    }
    return "/" + device_->name() + result;
}

InputValue InputControl::ReadInputValue() const {
    return ReadFromState(device_->state());
}

InputValue InputControl::ReadFromState(const std::vector<float>& state) const {
    switch (source_) {
        case Source::Stored:
            // Only stored controls have a valid index; derived ones keep -1 and must not reach
            // this line. The buffer has to use the device's own slot order.
            return InputValue::Of(state[static_cast<std::size_t>(stateIndex_)]);
        case Source::PositiveHalf:
            return InputValue::Of(std::max(0.0f, sources_[0]->ReadFromState(state).value.x));
        case Source::NegativeHalf:
            // With a stick's y at -0.8, "down" reads 0.8 and "up" reads 0.
            return InputValue::Of(std::max(0.0f, -sources_[0]->ReadFromState(state).value.x));
        case Source::ButtonPair:
            // The negative button comes first in sources_: left alone gives 0 - 1 = -1, and left
            // and right together cancel to 0.
            return InputValue::Of(sources_[1]->ReadFromState(state).value.x -
                                  sources_[0]->ReadFromState(state).value.x);
        case Source::MaxOf: {
            float strongest = 0.0f;
            for (const InputControl* source : sources_) {
                strongest = std::max(strongest, source->ReadFromState(state).value.x);
            }
            return InputValue::Of(strongest);
        }
        case Source::Vector: {
            InputValue result;
            // Two or three sources are expected, in x, y, z order; their number becomes the
            // dimension.
            result.dimension = static_cast<int>(sources_.size());
            result.value.x = sources_[0]->ReadFromState(state).value.x;
            result.value.y = sources_[1]->ReadFromState(state).value.x;
            if (sources_.size() > 2) {
                result.value.z = sources_[2]->ReadFromState(state).value.x;
            }
            return result;
        }
    }
    return {};
}

bool InputControl::wasPressedThisFrame() const {
    // The frame starts at -1, so the first test keeps a never-pressed button from matching.
    return pressedFrame_ >= 0 && pressedFrame_ == Time::frameCount();
}

bool InputControl::wasReleasedThisFrame() const {
    return releasedFrame_ >= 0 && releasedFrame_ == Time::frameCount();
}

void InputControl::UpdatePressState(int frame) {
    if (kind_ != InputControlKind::Button) {
        return;
    }
    const float magnitude = EvaluateMagnitude();
    // The gap between the two thresholds stops flicker. A button pressed at 0.6 stays pressed at
    // 0.4 and is released at 0.3, below 0.375.
    if (!pressed_ && magnitude >= kPressPoint) {
        pressed_ = true;
        pressedFrame_ = frame;
    } else if (pressed_ && magnitude < kReleasePoint) {
        pressed_ = false;
        releasedFrame_ = frame;
    }
}

bool InputControl::IsA(std::string_view expectedLayout) const {
    if (expectedLayout.empty() || NamesEqual(expectedLayout, layout_)) {
        return true;
    }
    if (NamesEqual(expectedLayout, "Button")) {
        return kind_ == InputControlKind::Button;
    }
    if (NamesEqual(expectedLayout, "Axis")) {
        // This works one way only: a button passes as an axis, but an axis does not pass as a
        // button.
        return kind_ == InputControlKind::Button || kind_ == InputControlKind::Axis;
    }
    if (NamesEqual(expectedLayout, "Vector2")) {
        return kind_ == InputControlKind::Vector2;
    }
    if (NamesEqual(expectedLayout, "Vector3")) {
        return kind_ == InputControlKind::Vector3;
    }
    return false;
}

InputControl* InputControl::TryGetChildControl(std::string_view relativePath) const {
    const auto slash = relativePath.find('/');
    const std::string_view head = relativePath.substr(0, slash);
    for (InputControl* child : children_) {
        if (NamesEqual(child->name_, head)) {
            // The first child with a matching name decides; later siblings are not tried if the
            // rest of the path fails below it.
            return slash == std::string_view::npos ? child : child->TryGetChildControl(relativePath.substr(slash + 1));
        }
    }
    return nullptr;
}

std::string InputControl::ToString() const {
    return layout_ + ":" + path();
}

}  // namespace corvane::platform
