#pragma once

#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Destroys its objects and ends in the same frame; entries already gone are skipped.
class DestroyObjectsStep : public Checkpoint {
public:
    std::vector<platform::Ref<platform::Object>> Objects;

    platform::Coroutine Execute() override;
};

}  // namespace corvane
