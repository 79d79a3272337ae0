/*
 * Loads one scene by its content key and keeps the handle, which Unload needs to release that same
 * scene.
 */
#include "foundation/scenes/AddressableSceneRequest.h"

#include "foundation/scenes/SceneLoader.h"
#include "platform/content/Addressables.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"

namespace corvane {

using namespace corvane::platform;

Coroutine AddressableSceneRequest::Load() {
    handle_ = Addressables::LoadSceneAsync(key_, LoadSceneMode::Additive, true, SceneLoader::kScenePriority);
    co_await handle_;
    // A failure ends the coroutine normally, without an exception, so the awaiting SceneLoader
    // counts the load as finished and plays the incoming transition.
    if (handle_.Status() != AsyncOperationStatus::Succeeded) {
        Debug::LogError("AddressableSceneRequest: the scene '" + key_ + "' failed to load");
        co_return;
    }
    SceneManager::SetActiveScene(handle_.Result().Scene());
}

Coroutine AddressableSceneRequest::Unload() {
    if (!handle_.IsValid()) {
        co_return;
    }
    co_await Addressables::UnloadSceneAsync(handle_, true);
}

}  // namespace corvane
