#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// The one routine a component keeps a handle to. A routine that has ended, for any reason, counts as none, so
// nothing needs to clear the slot when it ends. A copy starts empty: a copied component runs no routine of the
// original's.
class RoutineSlot {
public:
    bool IsRunning() const { return handle_->IsRunning(); }

    // Starts the routine on `owner` unless the one held still runs.
    void StartIfIdle(platform::Behaviour& owner, platform::Coroutine routine);
    // Starts the routine and holds it in place of the one held before, which runs on, no longer held.
    void Start(platform::Behaviour& owner, platform::Coroutine routine);
    // Stops the routine held before, then starts this one.
    void Restart(platform::Behaviour& owner, platform::Coroutine routine);
    // Stops the held routine if it still runs, and forgets it. Safe from inside that routine: it ends at its
    // next wait.
    void Stop();

private:
    platform::ResetOnCopy<platform::CoroutineHandle> handle_;
};

}  // namespace corvane
