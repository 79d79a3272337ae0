/*
 * Subscribes MarkDone to the body's Locked event in Begin; End resets the subscription but leaves
 * a done flag already set.
 */
#include "puzzle/prompts/LockEventListener.h"

namespace corvane {

void LockEventListener::Begin() {
    runtime_->subscription = Body->Locked.Subscribe(this, &LockEventListener::MarkDone);
}

void LockEventListener::End() {
    runtime_->subscription.Reset();
}

void LockEventListener::MarkDone(LockableBody& /*body*/) {
    runtime_->done = true;
}

}  // namespace corvane
