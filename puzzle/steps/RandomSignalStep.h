#pragma once

#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "player/checkpoints/Checkpoint.h"
#include "puzzle/signals/LogicGate.h"

namespace corvane {

// Sends its value into every gate once, in random order, with a pause of `Interval` seconds of scaled time
// after each. The first gate sent to is never the last of the list (the bag never draws its last item first).
class RandomSignalStep : public Checkpoint {
public:
    bool Value = false;
    float Interval = 0.0f;
    std::vector<platform::Ref<LogicGate>> Gates;

    platform::Coroutine Execute() override;
};

}  // namespace corvane
