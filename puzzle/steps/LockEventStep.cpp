/*
 * Polls a flag once per frame; the flag starts as the body's current lock state and is set later
 * by its Locked event.
 */
#include "puzzle/steps/LockEventStep.h"

namespace corvane {

using namespace corvane::platform;

void LockEventStep::MarkDone(LockableBody& /*body*/) {
    runtime_->done = true;
}

Coroutine LockEventStep::Execute() {
    runtime_->locks += Body->Locked.Subscribe(this, &LockEventStep::MarkDone);
    runtime_->done = Body->IsLocked();
    while (!runtime_->done) {
        co_await NextFrame{};
    }
}

}  // namespace corvane
