/*
 * Wraps the level in a new request at each call and hands it to the scene loader.
 */
#include "foundation/levels/LevelSceneAsset.h"

#include <memory>

#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/scenes/SceneLoader.h"

namespace corvane {

void LevelSceneAsset::Load() {
    SceneLoader::Load(std::make_shared<LevelSceneRequest>(level));
}

}  // namespace corvane
