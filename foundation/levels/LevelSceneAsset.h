#pragma once

#include "foundation/levels/LevelDefinition.h"
#include "foundation/scenes/SceneLoadAsset.h"
#include "platform/core/Ref.h"

namespace corvane {

// Loads one level straight through the scene loader: unlike the level API it keeps the held checkpoint and
// takes no cursor lock.
class LevelSceneAsset : public SceneLoadAsset {
public:
    using SceneLoadAsset::SceneLoadAsset;

    platform::Ref<LevelDefinition> level;

    // An unset level raises a null-reference error.
    void Load() override;
};

}  // namespace corvane
