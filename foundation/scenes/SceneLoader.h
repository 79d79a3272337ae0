#pragma once

#include <memory>
#include <string>

#include "foundation/core/Singleton.h"
#include "foundation/scenes/ISceneRequest.h"
#include "platform/content/AsyncOperationHandle.h"
#include "platform/content/SceneInstance.h"
#include "platform/core/Coroutine.h"

namespace corvane {

// The one entry point for every change of scene. Loads run one at a time: the outgoing transition covers the
// screen, the previous request is unloaded, the new one loaded, and the incoming transition uncovers it. The
// first load also reads or creates the save file and loads the persistent scene, which holds the loader
// itself, the transition registry and the other lasting services. The loader's state is class-wide and
// survives scene loads.
class SceneLoader : public Singleton<SceneLoader> {
public:
    // The content key of the persistent scene.
    static constexpr const char* kPersistentSceneKey = "Persistent";
    static constexpr int kScenePriority = 100;

    // True when the load was started. A second load while one runs is refused with a warning and changes
    // nothing. An empty request raises a null-reference error.
    static bool Load(std::shared_ptr<ISceneRequest> request);

    // The request being or last loaded.
    static std::shared_ptr<ISceneRequest> CurrentRequest();
    static void SetCurrentRequest(std::shared_ptr<ISceneRequest> request);
    static std::shared_ptr<ISceneRequest> PreviousRequest();
    // From an accepted Load until the new request's load has finished (before the incoming transition), or
    // until the load fails, which an error line reports.
    static bool IsLoading();

private:
    // The first load's chain: content ready, then the persistent scene loaded, then the load routine runs on
    // the loader of that scene. Any failure on the way frees the loader with an error line.
    static void OnContentInitialised(platform::AsyncOperationHandle<> handle);
    static void OnPersistentSceneLoaded(platform::AsyncOperationHandle<platform::SceneInstance> handle);
    platform::Coroutine LoadRoutine();
};

}  // namespace corvane
