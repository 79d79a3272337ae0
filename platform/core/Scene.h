#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneRoots.h"

namespace corvane::platform {

class GameObject;

// The engine's own record of a scene; game code uses the Scene handle below.
struct SceneData {
    int handle = 0;
    std::string name;
    std::string path;
    bool isLoaded = false;
    // The prefab store and the scene of objects kept across loads are not ordinary scenes.
    bool isPrefabStore = false;
    bool isDontDestroyOnLoad = false;
    SceneRoots roots;
};

// A value handle to a scene, as the engine hands them out. A handle to an unloaded scene is not valid.
class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::string path() const;
    int rootCount() const;
    std::vector<Ref<GameObject>> GetRootGameObjects() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.handle_ == b.handle_; }

    // The engine's record, or nullptr when the scene is gone.
    SceneData* Data() const;

private:
    int handle_ = 0;
};

}  // namespace corvane::platform
