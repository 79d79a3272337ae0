/*
 * Reduces the input states to one bool and passes it on when it changes. An input's event runs
 * OnInputChanged, which picks the arguments for Check by mode and hands the result to Receive, the
 * filter in front of Output. OnEnable also stores each input's state record, which InputState
 * falls back on once that input is destroyed.
 */
#include "puzzle/signals/LogicGate.h"

#include <string>

#include "platform/core/Errors.h"

namespace corvane {

void LogicGate::Receive(bool value) {
    if (value == runtime_->lastOutput) {
        return;
    }
    // Stored before the send, so a send that leads back here with the same value stops at the
    // check above.
    runtime_->lastOutput = value;
    Output(value);
}

void LogicGate::Output(bool value) {
    // An unassigned output throws a null-reference error: content error, left to propagate.
    output->Receive(value);
}

void LogicGate::OnInputChanged(bool /*changed*/) {
    bool target = false;
    bool result = false;
    switch (mode) {
        case GateMode::NoneOn:
            target = true;
            result = false;
            break;
        case GateMode::AnyOn:
            target = true;
            result = true;
            break;
        case GateMode::AllOn:
            // AllOn searches for an input that is off: on, off, on stops at the second and gives
            // false, while all on gives !result, which is true.
            target = false;
            result = false;
            break;
        default:
            throw platform::ArgumentOutOfRangeError(std::string());
    }
    Receive(Check(target, result));
}

bool LogicGate::Check(bool target, bool result) {
    for (const auto& input : inputs) {
        if (InputState(input) == target) {
            return result;
        }
    }
    // An empty list also ends here: true for NoneOn and AllOn, false for AnyOn.
    return !result;
}

void LogicGate::OnEnable() {
    for (const auto& input : inputs) {
        if (input) {
            subscriptions_ += input->StateChanged.Subscribe(this, &LogicGate::OnInputChanged);
            RememberInput(input);
        }
    }
}

void LogicGate::OnDisable() {
    subscriptions_.Clear();
}

bool LogicGate::InputState(const platform::Ref<SignalSource>& input) const {
    if (const SignalSource* source = input.Get()) {
        return source->State();
    }
    if (input.IsDestroyed()) {
        for (const auto& [slot, state] : runtime_->inputRecords) {
            if (slot == input.Slot()) {
                return *state;
            }
        }
    }
    // A missing input (or a destroyed one never seen alive) is a content error: null or missing reference.
    return input->State();
}

void LogicGate::RememberInput(const platform::Ref<SignalSource>& input) {
    // Enabling again meets the same slots; one record each is enough, because it shares the
    // source's state and shows later changes.
    for (const auto& record : runtime_->inputRecords) {
        if (record.first == input.Slot()) {
            return;
        }
    }
    runtime_->inputRecords.emplace_back(input.Slot(), input->StateRecord());
}

}  // namespace corvane
