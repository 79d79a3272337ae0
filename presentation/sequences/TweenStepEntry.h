#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "presentation/sequences/TweenStep.h"

namespace corvane {

// Where a step goes in a tween sequence.
enum class TweenStepPlacement : std::int32_t {
    // After everything placed so far, after the entry's delay.
    Append = 0,
    // At the running insert time plus the entry's delay, alongside what is already there.
    Insert = 1,
};

// One step of a tween sequence player.
struct TweenStepEntry {
    platform::Ref<TweenStep> step;
    TweenStepPlacement kind = TweenStepPlacement::Append;
    float delay = 0.0f;
};

}  // namespace corvane
