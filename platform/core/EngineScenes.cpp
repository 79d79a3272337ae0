// The engine's scenes: creating, finding, activating and unloading them.
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace corvane::platform {

Scene Engine::CreateScene(const std::string& name, bool loaded) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle_++;
    scene->name = name;
    scene->isLoaded = loaded;
    const int handle = scene->handle;
    // With scenes A and the kept one, creating B gives A, B, kept.
    if (dontDestroyHandle_ != 0) {
        // The scene of kept objects stays last.
        scenes_.insert(scenes_.end() - 1, std::move(scene));
    } else {
        scenes_.push_back(std::move(scene));
    }
    return Scene(handle);
}

// Refuses a scene that is unknown, not loaded or the one for kept objects; the active scene then
// stays as it was.
bool Engine::SetActiveScene(Scene scene) {
    SceneData* data = scene.Data();
    if (data == nullptr || !data->isLoaded || data->isDontDestroyOnLoad) {
        return false;
    }
    activeSceneHandle_ = data->handle;
    return true;
}

std::vector<Scene> Engine::LoadedScenes() const {
    std::vector<Scene> loaded;
    for (const auto& scene : scenes_) {
        if (scene->isLoaded) {
            loaded.emplace_back(scene->handle);
        }
    }
    return loaded;
}

SceneData* Engine::FindScene(int handle) const {
    for (const auto& scene : scenes_) {
        if (scene->handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

SceneData& Engine::DontDestroyOnLoadScene() {
    // The scene is made on first use and found by its handle afterwards. Appending it below puts
    // it last, the place CreateScene inserts in front of.
    if (SceneData* existing = FindScene(dontDestroyHandle_)) {
        return *existing;
    }
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle_++;
    scene->name = "DontDestroyOnLoad";
    scene->isLoaded = true;
    scene->isDontDestroyOnLoad = true;
    dontDestroyHandle_ = scene->handle;
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

void Engine::UnloadScene(Scene scene) {
    SceneData* data = scene.Data();
    if (data == nullptr) {
        return;
    }
    // The slots are gathered up front, so the destroy pass does not walk data->roots while objects
    // leave it.
    std::vector<std::shared_ptr<ObjectSlot>> roots;
    for (const auto& root : data->roots) {
        roots.push_back(root->Slot());
    }
    DestroyPass(roots);
    // Copied out because the erase frees the data, and the handle is still compared afterwards.
    const int handle = data->handle;
    scenes_.erase(
        std::remove_if(scenes_.begin(), scenes_.end(), [handle](const auto& s) { return s->handle == handle; }),
        scenes_.end());
    if (activeSceneHandle_ == handle) {
        // The first loaded ordinary scene takes over; the handle stays 0 if there is none.
        // Unloading active scene 1 out of 1, 2 and a kept 3 makes 2 active.
        activeSceneHandle_ = 0;
        for (const auto& remaining : scenes_) {
            if (remaining->isLoaded && !remaining->isDontDestroyOnLoad) {
                activeSceneHandle_ = remaining->handle;
                break;
            }
        }
    }
}

}  // namespace corvane::platform
