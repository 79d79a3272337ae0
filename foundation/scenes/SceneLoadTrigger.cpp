/*
 * Passes a continue event from the scene to the level code.
 */
#include "foundation/scenes/SceneLoadTrigger.h"

#include "foundation/levels/LevelApi.h"

namespace corvane {

void SceneLoadTrigger::Continue() {
    LevelApi::LoadHighestUnlocked();
}

}  // namespace corvane
