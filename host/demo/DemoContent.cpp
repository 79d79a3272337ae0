#include "host/demo/DemoContent.h"

#include "host/demo/DemoInput.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/StaticState.h"

namespace corvane::demo {

namespace {

struct ContentSettings {
    bool scriptedInput = true;
};

// Settings belong to the engine being built: a new engine starts from the defaults.
ContentSettings& Settings() {
    static platform::StaticHolder<ContentSettings> settings;
    return settings.Get();
}

}  // namespace

void BuildDemoContent(platform::Engine&, bool scriptedInput) {
    Settings().scriptedInput = scriptedInput;
    AddInputActions();
    AddLevelContent();
    AddStartupScenes();
    // The player opens the first scene itself; everything after it goes through the game's scene loader.
    platform::SceneManager::LoadScene(kBootScene);
}

bool ScriptedInputEnabled() {
    return Settings().scriptedInput;
}

}  // namespace corvane::demo
