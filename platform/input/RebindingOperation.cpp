/*
 * Runs one rebinding from Start to its end. Start registers the operation with the current
 * InputRuntime, which offers it each event through OnEvent before the device state changes. A
 * cancel match, a fitting control and a call to Cancel all end in Finish, which unregisters and
 * then calls back; Dispose unregisters without a callback. started_ gates these paths: while it is
 * false, OnEvent and Cancel do nothing.
 */
#include "platform/input/RebindingOperation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/InputRuntime.h"

namespace corvane::platform {

RebindingOperation::RebindingOperation(std::shared_ptr<InputAction> action, int bindingIndex,
                                       std::string expectedControlType)
    : action_(std::move(action)), bindingIndex_(bindingIndex), expectedControlType_(std::move(expectedControlType)) {}

RebindingOperation& RebindingOperation::WithControlsExcluding(std::string path) {
    excludedPaths_.push_back(std::move(path));
    return *this;
}

RebindingOperation& RebindingOperation::WithCancelingThrough(std::string path) {
    cancelPath_ = std::move(path);
    return *this;
}

RebindingOperation& RebindingOperation::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

RebindingOperation& RebindingOperation::OnCancel(Callback callback) {
    onCancel_ = std::move(callback);
    return *this;
}

RebindingOperation& RebindingOperation::Start() {
    if (disposed_) {
        throw InvalidOperationError("The rebinding operation has been disposed");
    }
    if (started_) {
        return *this;
    }
    if (action_->enabled()) {
        throw InvalidOperationError("Cannot rebind action '" + action_->name() +
                                    "' while it is enabled; disable it first");
    }
    // The results of an earlier run are wiped, so an operation that has finished but is not
    // disposed can be started again.
    started_ = true;
    completed_ = false;
    canceled_ = false;
    candidates_.clear();
    InputRuntime::Current().StartRebinding(shared_from_this());
    return *this;
}

void RebindingOperation::Cancel() {
    if (started_) {
        Finish(false);
    }
}

void RebindingOperation::Dispose() {
    disposed_ = true;
    if (started_) {
        started_ = false;
        InputRuntime::Current().StopRebinding(*this);
    }
    // Safe inside a callback: Finish runs a copy.
    onComplete_ = nullptr;
    onCancel_ = nullptr;
}

void RebindingOperation::Finish(bool completed) {
    // The runtime's reference may be the last one, and StopRebinding drops it; this copy keeps the
    // members below valid until the callback returns.
    const auto keepAlive = shared_from_this();
    // Cleared before the callback runs, so a Cancel or Dispose made from inside it does not end
    // the operation a second time.
    started_ = false;
    completed_ = completed;
    canceled_ = !completed;
    InputRuntime::Current().StopRebinding(*this);
    const Callback callback = completed ? onComplete_ : onCancel_;
    if (callback) {
        Engine::Guard(nullptr, [&] { callback(*this); });
    }
}

bool RebindingOperation::OnEvent(const InputEventPtr& event, InputDevice& device) {
    if (!started_) {
        return false;
    }
    const auto changed = event.EnumerateChangedControls(device, kMagnitudeThreshold);
    if (changed.empty()) {
        return false;
    }
    // Checked before the candidates, so a control that matches the cancel path cancels even if it
    // would also fit the binding.
    if (!cancelPath_.empty()) {
        for (const InputControl* control : changed) {
            if (InputControlPath::MatchesPrefix(cancelPath_, *control)) {
                Finish(false);
                return true;
            }
        }
    }

    // The device still holds its old state at this point, so strengths are read from the state the
    // event will bring.
    const std::vector<float> state = event.StateFor(device);
    std::vector<std::pair<InputControl*, float>> found;
    for (InputControl* leaf : changed) {
        InputControl* control = leaf;
        // Climbs from the changed control to the nearest one of the expected type, itself
        // included: a stick's x axis leads to the stick when a stick is expected.
        while (control != nullptr && !control->IsA(expectedControlType_)) {
            control = control->parent();
        }
        if (control == nullptr || control->synthetic() || control->noisy()) {
            continue;
        }
        const bool excluded = std::any_of(excludedPaths_.begin(), excludedPaths_.end(), [control](const auto& path) {
            return InputControlPath::MatchesPrefix(path, *control);
        });
        // Two changed axes of one stick climb to the same control, which is listed once.
        const bool known =
            std::any_of(found.begin(), found.end(), [control](const auto& f) { return f.first == control; });
        if (!excluded && !known) {
            found.emplace_back(control, control->ReadFromState(state).Magnitude());
        }
    }
    // Nothing suitable moved, so the operation stays started and waits for a later event.
    if (found.empty()) {
        return false;
    }
    // Strongest first, with ties left in event order: strengths 0.4, 0.9, 0.9 put the second
    // control in front, then the third, then the first.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    candidates_.clear();
    for (const auto& [control, magnitude] : found) {
        candidates_.push_back(control);
    }
    // Applied before Finish, so the completion callback already finds the override in place.
    action_->ApplyBindingOverride(bindingIndex_, InputControlPath::ForControl(*candidates_.front()));
    Finish(true);
    return true;
}

}  // namespace corvane::platform
