/*
 * Hands control to the scene loader at startup, after setting how much is logged.
 */
#include "foundation/scenes/GameBootstrap.h"

#include <memory>

#include "foundation/scenes/AddressableSceneRequest.h"
#include "foundation/scenes/SceneLoader.h"
#include "platform/core/Debug.h"
#include "platform/system/Application.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

void GameBootstrap::Start() {
    Debug::Log(Format("GameBootstrap: starting the game (debug build: {0})", Application::isDebugBuild()));
    // Set after the line above, which the filter would drop; the loader's own information lines
    // are dropped from here on.
    Debug::logger().SetFilterLogType(LogType::Warning);
    SceneLoader::Load(std::make_shared<AddressableSceneRequest>(startScene));
}

}  // namespace corvane
