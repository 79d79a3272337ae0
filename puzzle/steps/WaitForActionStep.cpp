/*
 * Polls a flag that the source's action sets through MarkDone.
 */
#include "puzzle/steps/WaitForActionStep.h"

#include "platform/core/Subscription.h"

namespace corvane {

using namespace corvane::platform;

Coroutine WaitForActionStep::Execute() {
    // Held as a local, so the subscription ends with the coroutine.
    const Subscription listening = Source->Action.Subscribe(this, &WaitForActionStep::MarkDone);
    runtime_->done = false;
    while (!runtime_->done) {
        co_await NextFrame{};
    }
}

}  // namespace corvane
