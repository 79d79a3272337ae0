#pragma once

#include "puzzle/signals/SignalSource.h"

namespace corvane {

// A source flipped by scene events.
class SignalToggle : public SignalSource {
public:
    // Flips the state, so StateChanged is raised on every call.
    void Toggle() { SetState(!State()); }
};

}  // namespace corvane
