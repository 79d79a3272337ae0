#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/Sprite.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// One level, authored as a data asset. The rest of the game addresses it by its index in the level database's
// flat list and finds it again by its scene key.
class LevelDefinition : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    // The level scene's content key; it is the level's key.
    std::string scene;
    // Load the level behind the loading scene and activate it when the player reaches the level trigger.
    bool useLoadingScene = true;
    // The narrator's line for this level, played by the level's narration step.
    platform::SoundEvent narrationLine;
    // Shown by the level selection.
    platform::Ref<platform::Sprite> preview;

    const std::string& SceneKey() const { return scene; }
    bool UseLoadingScene() const { return useLoadingScene; }
    const platform::SoundEvent& NarrationLine() const { return narrationLine; }
    const platform::Ref<platform::Sprite>& Preview() const { return preview; }
};

}  // namespace corvane
