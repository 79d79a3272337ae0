#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace corvane {

// One bool that other components follow. Every set announces itself, also one that leaves the value as it was.
class StateFlag : public platform::Behaviour {
public:
    // Raised after every SetValue, with the new value already readable.
    platform::Event<> Changed;

    bool Value() const { return value_; }
    void SetValue(bool value) {
        value_ = value;
        Changed.Raise();
    }

private:
    bool value_ = false;
};

}  // namespace corvane
