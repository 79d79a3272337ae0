/*
 * Passes one value to a list of gates, either directly through Send or from the coroutine after
 * its wait.
 */
#include "puzzle/steps/SendSignalStep.h"

#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

void SendSignalStep::Send() {
    for (const Ref<LogicGate>& gate : Gates) {
        gate->Output(Value);
    }
}

Coroutine SendSignalStep::Execute() {
    co_await WaitOneStep::Create();
    Send();
}

}  // namespace corvane
