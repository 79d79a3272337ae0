#pragma once

#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Shows or hides its objects and ends in the same frame; entries already gone are skipped.
class SetActiveStep : public Checkpoint {
public:
    bool Value = false;
    std::vector<platform::Ref<platform::GameObject>> Objects;

    platform::Coroutine Execute() override;
};

}  // namespace corvane
