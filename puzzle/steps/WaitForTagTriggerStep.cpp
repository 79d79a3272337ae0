/*
 * Combines an optional subscription made at awake with a wait made when the coroutine runs.
 */
#include "puzzle/steps/WaitForTagTriggerStep.h"

#include <memory>

#include "puzzle/steps/WaitForTagTrigger.h"
#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

void WaitForTagTriggerStep::Awake() {
    if (Trigger && ListenEarly) {
        runtime_->early = Trigger->Triggered.Subscribe(this, &WaitForTagTriggerStep::MarkTriggered);
    }
}

Coroutine WaitForTagTriggerStep::Execute() {
    co_await WaitOneStep::Create();
    // An early entry skips the wait. The flag is not cleared here, so a later run skips it too.
    if (Trigger && !runtime_->wasTriggered) {
        co_await std::make_shared<WaitForTagTrigger>(Trigger);
    }
}

}  // namespace corvane
