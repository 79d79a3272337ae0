#pragma once

#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/checkpoints/Checkpoint.h"
#include "puzzle/props/PoseMarker.h"

namespace corvane {

// Waits until any one of its pose markers completes; with no live marker it never ends. Its handlers stay on
// the markers as long as the step lives.
class PoseMarkerStep : public Checkpoint {
public:
    std::vector<platform::Ref<PoseMarker>> Markers;

    bool Done() const { return runtime_->done; }
    void MarkDone() { runtime_->done = true; }

    platform::Coroutine Execute() override;

private:
    struct Runtime {
        bool done = false;
        platform::SubscriptionList markers;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
