#pragma once

#include <memory>

#include "platform/content/AsyncOperation.h"
#include "platform/core/Scene.h"

namespace corvane::platform {

class SceneLoadOperation;

// The result of an addressable scene load: the scene and the way to activate it when its load was held back.
class SceneInstance {
public:
    SceneInstance() = default;
    SceneInstance(platform::Scene scene, std::shared_ptr<SceneLoadOperation> load)
        : scene_(scene), load_(std::move(load)) {}

    platform::Scene Scene() const { return scene_; }
    // Allows the held-back scene to activate; the operation is done once it is active (at once for a scene
    // that was activated on load). NullReferenceError for an instance without a load.
    AsyncOperation ActivateAsync() const;

private:
    platform::Scene scene_;
    std::shared_ptr<SceneLoadOperation> load_;
};

}  // namespace corvane::platform
