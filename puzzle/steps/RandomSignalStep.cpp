/*
 * Draws gate indices from a shuffle bag until it runs out.
 */
#include "puzzle/steps/RandomSignalStep.h"

#include "foundation/utilities/IndexShuffleBag.h"
#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

Coroutine RandomSignalStep::Execute() {
    co_await WaitOneStep::Create();
    IndexShuffleBag bag(static_cast<int>(Gates.size()));
    while (bag.HasNext()) {
        Gates[static_cast<std::size_t>(bag.Next(true))]->Output(Value);
        // The pause also follows the last gate, so three gates at 0.5 seconds take about 1.5
        // seconds.
        co_await WaitForSeconds(Interval);
    }
}

}  // namespace corvane
