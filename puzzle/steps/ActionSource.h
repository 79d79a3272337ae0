#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace corvane {

// A no-argument event on an object that scene events and animation clips raise; WaitForActionStep waits on it.
class ActionSource : public platform::Behaviour {
public:
    platform::Event<> Action;

    void Raise() { Action.Raise(); }
};

}  // namespace corvane
