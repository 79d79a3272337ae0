/*
 * Loads, unloads and selects scenes, and raises the scene events. LoadScene activates within the
 * call, while the async forms queue an operation in ContentRuntime and return a handle to it.
 * Activation and unloading live in content_detail, where the order of engine changes and events is
 * fixed. The engine holds the scene list and the active scene; this code reads them afresh on each
 * call.
 */
#include "platform/content/SceneManager.h"

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentRuntime.h"
#include "platform/content/SceneOperations.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

StaticEvent<Scene, LoadSceneMode> SceneManager::sceneLoaded;
StaticEvent<Scene> SceneManager::sceneUnloaded;
StaticEvent<Scene, Scene> SceneManager::activeSceneChanged;

namespace {

// Scene operations queued by the engine's own scene management.
constexpr int kEnginePriority = 0;

// Returns a copy, so callers may unload scenes while walking it. Leaving out the
// isDontDestroyOnLoad scene also makes it survive a Single load.
std::vector<Scene> ListedScenes() {
    std::vector<Scene> listed;
    for (const Scene& scene : Engine::Current().LoadedScenes()) {
        if (!scene.Data()->isDontDestroyOnLoad) {
            listed.push_back(scene);
        }
    }
    return listed;
}

void AnnounceActiveChange(Scene previous, Scene current) {
    if (!(previous == current)) {
        Engine::Guard(nullptr, [&] { SceneManager::activeSceneChanged.Raise(previous, current); });
    }
}

}  // namespace

namespace content_detail {

// Gives a scene a handle before its content exists; passed to ActivateScene as `pending`, it is
// filled there instead of a new one.
Scene CreatePendingScene(const SceneDefinition& definition) {
    const Scene scene = Engine::Current().CreateScene(definition.name, false);
    scene.Data()->path = definition.path;
    return scene;
}

Scene ActivateScene(const SceneDefinition& definition, LoadSceneMode mode, Scene pending) {
    auto& engine = Engine::Current();
    // Read before anything is unloaded, since both the restore and the change event below need the
    // scene that was active at the start.
    const Scene previous = engine.activeScene();
    if (mode == LoadSceneMode::Single) {
        for (const Scene& other : ListedScenes()) {
            if (!(other == pending)) {
                // Passes false so that replacing A with B raises activeSceneChanged once, from A
                // to B, and not also for a scene that is active only in between.
                UnloadSceneNow(other, false);
            }
        }
    }
    const Scene scene = pending.IsValid() ? pending : engine.CreateScene(definition.name, false);
    SceneData* data = scene.Data();
    data->path = definition.path;
    data->isLoaded = true;

    // While the builder runs the new scene is the active one, so that new root objects land in it.
    engine.SetActiveScene(scene);
    if (definition.builder) {
        Engine::Guard(nullptr, [&] { definition.builder(scene); });
    }
    // An additive load gives the active role back, unless the previous scene is no longer loaded.
    // If the builder itself made another scene active, the test below leaves that choice alone.
    const bool keepActive = mode == LoadSceneMode::Single || !previous.isLoaded();
    if (!keepActive && engine.activeScene() == scene) {
        engine.SetActiveScene(previous);
    }
    // Raised before sceneLoaded, so load handlers run after the change is announced. When the
    // previous scene was restored, both arguments are equal and nothing is raised.
    AnnounceActiveChange(previous, engine.activeScene());
    Engine::Guard(nullptr, [&] { SceneManager::sceneLoaded.Raise(scene, mode); });
    return scene;
}

void UnloadSceneNow(Scene scene, bool announceActiveChange) {
    auto& engine = Engine::Current();
    // Must be read before the unload, which can change the active scene.
    const Scene previous = engine.activeScene();
    engine.UnloadScene(scene);
    Engine::Guard(nullptr, [&] { SceneManager::sceneUnloaded.Raise(scene); });
    if (announceActiveChange && previous == scene) {
        AnnounceActiveChange(previous, engine.activeScene());
    }
}

}  // namespace content_detail

Scene SceneManager::GetActiveScene() {
    return Engine::Current().activeScene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    if (!scene.IsValid()) {
        throw ArgumentError("SceneManager.SetActiveScene failed; the scene is not valid", "scene");
    }
    auto& engine = Engine::Current();
    const Scene previous = engine.activeScene();
    if (!engine.SetActiveScene(scene)) {
        return false;
    }
    // Reached only when the engine accepted the scene; selecting the scene that is already active
    // raises no event.
    AnnounceActiveChange(previous, scene);
    return true;
}

// Matches the name or the path, and the first listed scene wins when several match. An empty Scene
// means none did.
Scene SceneManager::GetSceneByName(const std::string& name) {
    for (const Scene& scene : ListedScenes()) {
        const SceneData* data = scene.Data();
        if (data->name == name || data->path == name) {
            return scene;
        }
    }
    return Scene();
}

int SceneManager::sceneCount() {
    return static_cast<int>(ListedScenes().size());
}

// The index counts listed scenes only and may point to another scene after a load or unload.
Scene SceneManager::GetSceneAt(int index) {
    const auto scenes = ListedScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        throw ArgumentOutOfRangeError("index");
    }
    return scenes[static_cast<std::size_t>(index)];
}

Scene SceneManager::LoadScene(const std::string& key, LoadSceneMode mode) {
    const SceneDefinition* definition = ContentCatalog::Current().FindScene(key);
    if (definition == nullptr) {
        Debug::LogError("Scene '" + key + "' couldn't be loaded because it is not in the content catalogue");
        return Scene();
    }
    const SceneDefinition copy = *definition;  // the builder may register more content
    return content_detail::ActivateScene(copy, mode, Scene());
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
    if (ContentCatalog::Current().FindScene(key) == nullptr) {
        Debug::LogError("Scene '" + key + "' couldn't be loaded because it is not in the content catalogue");
        return AsyncOperation();
    }
    // The operation gets the key, not the definition found above, because that pointer is valid
    // only until the next registration.
    auto operation = std::make_shared<SceneLoadOperation>(key, mode, true);
    ContentRuntime::Current().Enqueue(operation, kEnginePriority);
    return AsyncOperation(operation);
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) {
    if (!scene.isLoaded()) {
        throw ArgumentError("Scene to unload is invalid", "scene");
    }
    auto operation = std::make_shared<SceneUnloadOperation>(scene, nullptr);
    ContentRuntime::Current().Enqueue(operation, kEnginePriority);
    return AsyncOperation(operation);
}

}  // namespace corvane::platform
