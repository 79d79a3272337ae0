#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputValue.h"

namespace corvane::platform {

class InputAction;
class RebindingOperation;

// Simulated input waiting for the input step of its frame (see InputDriver).
struct ScheduledInput {
    enum class Kind { Set, Move, DeltaState, Text, Configuration, Connect, Disconnect, Reconnect };
    int frame = 0;
    Kind kind = Kind::Set;
    std::shared_ptr<InputDevice> device;
    InputControl* control = nullptr;
    InputValue value;
    char32_t character = 0;
};

// The input system's state for one engine (Engine::Service): devices, enabled actions, running rebindings and
// scheduled input. Its step runs in FramePhase::Input: mouse deltas go back to zero, value actions enabled since
// the last step look at their controls, then the input scheduled for this frame becomes events, one by one:
// event listeners, then rebindings, then the device state changes and the actions bound to it update.
class InputRuntime {
public:
    InputRuntime();
    ~InputRuntime();
    InputRuntime(const InputRuntime&) = delete;
    InputRuntime& operator=(const InputRuntime&) = delete;

    static InputRuntime& Current();
    // Changes whenever the set of connected devices changes, in any engine; actions re-resolve when it does.
    static int ResolutionVersion();

    const std::vector<std::shared_ptr<InputDevice>>& devices() const { return devices_; }
    void AddDevice(const std::shared_ptr<InputDevice>& device, const std::string& name, InputDeviceChange change);
    void RemoveDevice(const std::shared_ptr<InputDevice>& device, InputDeviceChange change);

    void RegisterEnabled(const std::shared_ptr<InputAction>& action);
    void StartRebinding(const std::shared_ptr<RebindingOperation>& operation);
    void StopRebinding(const RebindingOperation& operation);

    void Schedule(ScheduledInput input);
    // The frame whose input step comes next: this one while its step has not run yet.
    int NextInputFrame() const;
    // The state slots a value written to the control lands in, one per component; empty when the control is
    // computed from others (a stick's direction, a dpad's axes, any key).
    static std::vector<int> StoredIndices(const InputControl& control);

private:
    void Update();
    void ResetPerFrameControls();
    void Run(const ScheduledInput& input);
    void Dispatch(const InputEvent& event, const std::shared_ptr<InputDevice>& device);
    bool OfferToRebindings(const InputEventPtr& event, InputDevice& device);
    void ChangeState(InputDevice& device, std::vector<float> state, bool notifyActions);
    std::vector<std::shared_ptr<InputAction>> EnabledActions();
    std::string UniqueName(const InputDevice& device, const std::string& name) const;

    int lastInputFrame_ = -1;
    int nextDeviceId_ = 1;
    std::vector<std::shared_ptr<InputDevice>> devices_;
    // Every device ever added, so controls handed out stay readable until the engine ends.
    std::vector<std::shared_ptr<InputDevice>> known_;
    std::vector<std::weak_ptr<InputAction>> enabled_;
    std::vector<std::shared_ptr<RebindingOperation>> rebindings_;
    std::vector<ScheduledInput> scheduled_;
    // Last, so the frame stops calling this runtime before anything else of it goes.
    Subscription hook_;
};

}  // namespace corvane::platform
