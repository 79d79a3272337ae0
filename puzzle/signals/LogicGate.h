#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "puzzle/signals/ISignalReceiver.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

enum class GateMode : std::int32_t {
    NoneOn = 0,  // true when no input is on
    AnyOn = 1,   // true when at least one input is on
    AllOn = 2,   // true when every input is on
};

// Combines the states of its inputs into one output signal and sends only changes of it. It listens to its
// inputs while enabled; enabling evaluates nothing, so the gate speaks first when an input changes or when a
// value is received. Sends happen synchronously inside the input's SetState; a failing send (unassigned
// output) propagates to whoever changed the input.
class LogicGate : public platform::Behaviour, public ISignalReceiver {
public:
    LogicGate() = default;

    // Every slot must hold a source: an evaluation reads the state of each slot it reaches.
    std::vector<platform::Ref<SignalSource>> inputs;
    GateMode mode = GateMode::NoneOn;
    platform::InterfaceRef<ISignalReceiver> output;

    // The last value sent by Receive or by an evaluation.
    bool lastOutput() const { return runtime_->lastOutput; }

    // Sends `value` when it differs from the last value sent; the inputs are not consulted.
    void Receive(bool value) override;
    // Sends `value` unconditionally and leaves lastOutput as it is (script steps and scene events use it).
    void Output(bool value);
    // Re-evaluates the gate from the states of all inputs; the argument is ignored.
    void OnInputChanged(bool changed);
    // Scans the inputs in order: `result` at the first input whose state equals `target`, else !result.
    bool Check(bool target, bool result);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool InputState(const platform::Ref<SignalSource>& input) const;
    void RememberInput(const platform::Ref<SignalSource>& input);

    // Held on the sources subscribed to, so disabling leaves exactly those even if `inputs` changed meanwhile.
    platform::SubscriptionList subscriptions_;
    // Final states of inputs seen alive, by their liveness slot, for reading inputs destroyed since.

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool lastOutput = false;
        std::vector<std::pair<std::shared_ptr<platform::ObjectSlot>, std::shared_ptr<const bool>>> inputRecords{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
