#include "host/demo/DemoContent.h"

#include "host/demo/DemoInput.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"

namespace corvane::demo {

void BuildDemoContent(platform::Engine&) {
    AddInputActions();
    AddLevelContent();
    AddStartupScenes();
    // The player opens the first scene itself; everything after it goes through the game's scene loader.
    platform::SceneManager::LoadScene(kBootScene);
}

}  // namespace corvane::demo
