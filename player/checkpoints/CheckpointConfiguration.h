#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace corvane {

// What a node of the level script means for the level's checkpoint.
struct CheckpointConfiguration {
    // When the node runs, it records its id as the level's checkpoint.
    bool IsCheckpoint = false;
    // When the level resumes at this node, the player is moved to PlayerSpawnOverride.
    bool UsePlayerSpawnOverride = false;
    // Position and facing for the resumed player.
    platform::Ref<platform::Transform> PlayerSpawnOverride;
};

}  // namespace corvane
