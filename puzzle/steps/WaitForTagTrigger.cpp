/*
 * Adapts a tag trigger's event to the generic callback wait.
 */
#include "puzzle/steps/WaitForTagTrigger.h"

#include "puzzle/triggers/TagTrigger.h"

namespace corvane {

using namespace corvane::platform;

// The base calls this lambda during construction and does not keep it, so capturing the parameter
// by reference holds.
WaitForTagTrigger::WaitForTagTrigger(const Ref<TagTrigger>& trigger)
    : WaitForCallback(
          [&trigger](std::function<void()> handler) { return trigger->Triggered.Subscribe(std::move(handler)); }) {}

}  // namespace corvane
