#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace corvane {

// A component that holds one bool signal and announces every change of it. Producers derive from it and change
// the state only through SetState. The state starts false, also in a copy made by Instantiate.
class SignalSource : public platform::Behaviour {
public:
    SignalSource() = default;
    SignalSource(const SignalSource& other) : Behaviour(other) {}

    // Raised with the new state after every change; handlers run inside SetState, in the order added, and read
    // the new state from the source.
    platform::Event<bool> StateChanged;

    bool State() const { return *state_; }

    // Does nothing when `value` is the current state; otherwise stores it, then raises StateChanged.
    void SetState(bool value);

    // The state as last set, still readable once the source is destroyed: a gate keeps counting a destroyed
    // input with its final state.
    std::shared_ptr<const bool> StateRecord() const { return state_; }

private:
    std::shared_ptr<bool> state_ = std::make_shared<bool>(false);
};

}  // namespace corvane
