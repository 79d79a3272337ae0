#pragma once

#include <string>

#include "platform/content/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace corvane::platform {

enum class LoadSceneMode {
    Single = 0,    // the new scene replaces every other scene (except the one of kept objects)
    Additive = 1,  // the new scene joins the loaded ones
};

// The engine's scene management over the catalogue's scenes. The scene of objects kept across loads is not
// counted or found here.
class SceneManager {
public:
    static Scene GetActiveScene();
    // False for a scene that is not loaded; ArgumentError for an invalid scene.
    static bool SetActiveScene(Scene scene);
    // The first loaded scene with this name (or path); an invalid scene when there is none.
    static Scene GetSceneByName(const std::string& name);
    static int sceneCount();
    // ArgumentOutOfRangeError outside [0, sceneCount).
    static Scene GetSceneAt(int index);

    // Loads a catalogue scene at once, as the player loads its first scene. An unknown key logs an error and
    // gives an invalid scene.
    static Scene LoadScene(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads in the content step of a later frame. An unknown key logs an error and gives an empty operation.
    static AsyncOperation LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads in the content step of a later frame: every object of the scene is destroyed with its
    // OnDisable and OnDestroy. ArgumentError for a scene that is not loaded.
    static AsyncOperation UnloadSceneAsync(Scene scene);

    // Raised after a scene's objects were created and woken.
    static StaticEvent<Scene, LoadSceneMode> sceneLoaded;
    // Raised after a scene's objects were destroyed; the scene is no longer valid.
    static StaticEvent<Scene> sceneUnloaded;
    // Raised with the previous and the new active scene.
    static StaticEvent<Scene, Scene> activeSceneChanged;
};

}  // namespace corvane::platform
