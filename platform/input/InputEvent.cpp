/*
 * Works out what a queued event would do to a device before it is applied. StateFor overlays the
 * event's values on a copy of the current state, and EnumerateChangedControls reads the controls
 * from that copy and compares them with their present values. The device itself is not modified.
 */
#include "platform/input/InputEvent.h"

#include "platform/input/InputControl.h"
#include "platform/input/InputDevice.h"

namespace corvane::platform {

std::string FourCC::ToString() const {
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i) {
        // The first character sits in the highest byte, so the shifts run 24, 16, 8, 0.
        text[static_cast<std::size_t>(i)] = static_cast<char>((code >> (24 - 8 * i)) & 0xFFu);
    }
    return text;
}

std::vector<float> InputEventPtr::StateFor(const InputDevice& device) const {
    std::vector<float> state = device.state();
    if (event_ == nullptr || event_->deviceId != device.deviceId() ||
        !(event_->type == StateEvent::Type || event_->type == DeltaStateEvent::Type) || event_->stateOffset < 0) {
        return state;
    }
    const auto offset = static_cast<std::size_t>(event_->stateOffset);
    // Values that would land past the end of the device's state are dropped.
    for (std::size_t i = 0; i < event_->stateValues.size() && offset + i < state.size(); ++i) {
        state[offset + i] = event_->stateValues[i];
    }
    return state;
}

std::vector<InputControl*> InputEventPtr::EnumerateChangedControls(const InputDevice& device,
                                                                   float magnitudeThreshold) const {
    std::vector<InputControl*> changed;
    if (event_ == nullptr || event_->deviceId != device.deviceId() ||
        !(event_->type == StateEvent::Type || event_->type == DeltaStateEvent::Type)) {
        return changed;
    }
    const std::vector<float> next = StateFor(device);
    for (InputControl* control : device.allControls()) {
        if (!control->isLeaf() || control->noisy() || control->synthetic()) {
            continue;
        }
        const InputValue after = control->ReadFromState(next);
        if (after == control->ReadInputValue()) {
            continue;
        }
        // A control going back to zero is left out here, so with a threshold a release is not
        // reported.
        if (magnitudeThreshold > 0.0f && after.Magnitude() < magnitudeThreshold) {
            continue;
        }
        changed.push_back(control);
    }
    return changed;
}

}  // namespace corvane::platform
