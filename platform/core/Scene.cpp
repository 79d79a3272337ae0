/*
 * Answers each query on a scene handle by looking the record up anew in the current engine, so a
 * handle holds no pointer that could dangle, and a scene that is not found gives false, an empty
 * string, zero or an empty list.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace corvane::platform {

SceneData* Scene::Data() const {
    // Handle 0, the default, names no scene; the engine check must come before Current() is used.
    if (handle_ == 0 || !Engine::HasCurrent()) {
        return nullptr;
    }
    return Engine::Current().FindScene(handle_);
}

bool Scene::IsValid() const {
    return Data() != nullptr;
}

bool Scene::isLoaded() const {
    const auto* data = Data();
    return data != nullptr && data->isLoaded;
}

std::string Scene::name() const {
    const auto* data = Data();
    return data != nullptr ? data->name : std::string();
}

std::string Scene::path() const {
    const auto* data = Data();
    return data != nullptr ? data->path : std::string();
}

int Scene::rootCount() const {
    const auto* data = Data();
    return data != nullptr ? static_cast<int>(data->roots.size()) : 0;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
    std::vector<Ref<GameObject>> roots;
    if (const auto* data = Data()) {
        roots.reserve(data->roots.size());
        for (const auto& root : data->roots) {
            roots.emplace_back(root.get());
        }
    }
    return roots;
}

}  // namespace corvane::platform
