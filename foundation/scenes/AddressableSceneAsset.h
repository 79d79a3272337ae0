#pragma once

#include <string>

#include "foundation/scenes/SceneLoadAsset.h"
#include "foundation/scenes/TransitionKey.h"
#include "platform/core/Ref.h"

namespace corvane {

// Loads one addressable scene with an optional transition.
class AddressableSceneAsset : public SceneLoadAsset {
public:
    using SceneLoadAsset::SceneLoadAsset;

    // The scene's content key.
    std::string scene;
    // May be empty (the keyless or default transition).
    platform::Ref<TransitionKey> transitionKey;

    void Load() override;
};

}  // namespace corvane
