#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace corvane::platform {

class InputAction;
class InputControl;
class InputDevice;

// An interactive rebinding of one binding (InputAction::PerformInteractiveRebinding): once started, it watches
// the input events for the first control actuated past kMagnitudeThreshold that fits the binding (a button
// for a button action or a composite part) and is not excluded, stores its path as the binding's override and
// completes; a control matching the cancel path cancels it instead. The event that ends the operation reaches
// event listeners and updates its device, but no action. The completion and cancel callbacks run inside the
// input step, guarded; they may dispose the operation.
class RebindingOperation : public std::enable_shared_from_this<RebindingOperation> {
public:
    using Callback = std::function<void(RebindingOperation&)>;
    static constexpr float kMagnitudeThreshold = 0.2f;

    RebindingOperation(std::shared_ptr<InputAction> action, int bindingIndex, std::string expectedControlType);
    RebindingOperation(const RebindingOperation&) = delete;
    RebindingOperation& operator=(const RebindingOperation&) = delete;

    const std::shared_ptr<InputAction>& action() const { return action_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    // The controls that fitted the event that completed the operation, strongest first; the first is the
    // selected control.
    const std::vector<InputControl*>& candidates() const { return candidates_; }
    InputControl* selectedControl() const { return candidates_.empty() ? nullptr : candidates_.front(); }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    bool canceled() const { return canceled_; }

    // Controls matching the path, or below what it names (`<Mouse>` excludes every mouse control), are no
    // candidates. May be called several times.
    RebindingOperation& WithControlsExcluding(std::string path);
    // Actuating a control matching the path cancels the operation (one path; a later call replaces it).
    RebindingOperation& WithCancelingThrough(std::string path);
    RebindingOperation& OnComplete(Callback callback);
    RebindingOperation& OnCancel(Callback callback);

    // Starts listening. Throws InvalidOperationError while the action is enabled or after Dispose; does nothing
    // when already started.
    RebindingOperation& Start();
    // Stops a started operation and calls the cancel callback.
    void Cancel();
    // Stops the operation without callbacks and lets go of them.
    void Dispose();

private:
    friend class InputRuntime;
    // An event before it is applied; true when it ended the operation.
    bool OnEvent(const InputEventPtr& event, InputDevice& device);
    void Finish(bool completed);

    std::shared_ptr<InputAction> action_;
    int bindingIndex_;
    std::string expectedControlType_;
    std::vector<std::string> excludedPaths_;
    std::string cancelPath_;
    Callback onComplete_;
    Callback onCancel_;
    std::vector<InputControl*> candidates_;
    bool started_ = false;
    bool completed_ = false;
    bool canceled_ = false;
    bool disposed_ = false;
};

}  // namespace corvane::platform
