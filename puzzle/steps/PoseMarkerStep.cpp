/*
 * Polls a flag each frame that any subscribed marker's completion sets.
 */
#include "puzzle/steps/PoseMarkerStep.h"

namespace corvane {

using namespace corvane::platform;

Coroutine PoseMarkerStep::Execute() {
    for (const Ref<PoseMarker>& marker : Markers) {
        if (marker) {
            runtime_->markers += marker->Completed.Subscribe(this, &PoseMarkerStep::MarkDone);
        }
    }
    // Clears a completion left from before this run.
    runtime_->done = false;
    while (!runtime_->done) {
        co_await NextFrame{};
    }
}

}  // namespace corvane
