#pragma once

#include <utility>

#include "foundation/core/RoutineSlot.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// A repeating routine behind an on/off switch. Switching on starts the loop unless one runs; switching off
// leaves it to end at its own next check of IsOn; the owner's OnDisable ends it at once. A loop that has ended,
// also by an error, counts as none, so switching on again starts a new one. A copy starts off and idle.
class SwitchedLoop {
public:
    // What the loop checks before each round.
    bool IsOn() const { return *on_; }
    bool HasLoop() const { return loop_.IsRunning(); }

    void SwitchOn(platform::Behaviour& owner, platform::Coroutine loop) {
        *on_ = true;
        loop_.StartIfIdle(owner, std::move(loop));
    }
    void SwitchOff() { *on_ = false; }
    // For the owner's OnDisable: the loop ends now, the switch stays as it is.
    void EndLoop() { loop_.Stop(); }

private:
    platform::ResetOnCopy<bool> on_;
    RoutineSlot loop_;
};

}  // namespace corvane
