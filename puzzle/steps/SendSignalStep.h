#pragma once

#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "player/checkpoints/Checkpoint.h"
#include "puzzle/signals/LogicGate.h"

namespace corvane {

// Sends its value into every gate, in list order, one frame after it starts. An empty entry is a content error
// (null reference).
class SendSignalStep : public Checkpoint {
public:
    bool Value = false;
    std::vector<platform::Ref<LogicGate>> Gates;

    // At once, for events wired in the scene.
    void Send();

    platform::Coroutine Execute() override;
};

}  // namespace corvane
