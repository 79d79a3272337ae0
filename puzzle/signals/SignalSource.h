#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// A component that holds one bool signal and announces every change of it. Producers derive from it and change
// the state only through SetState. The state starts false, also in a copy made by Instantiate.
class SignalSource : public platform::Behaviour {
public:
    SignalSource() = default;

    // Raised with the new state after every change; handlers run inside SetState, in the order added, and read
    // the new state from the source.
    platform::Event<bool> StateChanged;

    bool State() const { return *runtime_->state; }

    // Does nothing when `value` is the current state; otherwise stores it, then raises StateChanged.
    void SetState(bool value);

    // The state as last set, still readable once the source is destroyed: a gate keeps counting a destroyed
    // input with its final state.
    std::shared_ptr<const bool> StateRecord() const { return runtime_->state; }

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::shared_ptr<bool> state = std::make_shared<bool>(false);
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
