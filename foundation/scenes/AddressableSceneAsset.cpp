#include "foundation/scenes/AddressableSceneAsset.h"

#include <memory>

#include "foundation/scenes/AddressableSceneRequest.h"
#include "foundation/scenes/SceneLoader.h"

namespace corvane {

void AddressableSceneAsset::Load() {
    // A destroyed key asset counts as none.
    const platform::Ref<TransitionKey> key = transitionKey ? transitionKey : platform::Ref<TransitionKey>();
    SceneLoader::Load(std::make_shared<AddressableSceneRequest>(scene, key));
}

}  // namespace corvane
