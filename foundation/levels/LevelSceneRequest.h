#pragma once

#include <memory>
#include <string>

#include "foundation/levels/LevelDefinition.h"
#include "foundation/scenes/ISceneRequest.h"
#include "platform/content/AsyncOperationHandle.h"
#include "platform/content/SceneInstance.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace corvane {

// The scene request of one level. Besides the level scene it brings the level base scene (loaded when none is
// loaded, and unloaded with the level when this request loaded it, so it is reloaded at every level change)
// and, for a level that uses it, the loading scene: the level then loads held back from activation, the
// request announces itself with LevelReady, and the loading scene's level trigger calls Activate.
// Requests are shared objects (the loader and the events hold them); create them with std::make_shared.
class LevelSceneRequest : public ISceneRequest, public std::enable_shared_from_this<LevelSceneRequest> {
public:
    // Each is both the scene's name and its content key.
    static constexpr const char* kLevelBaseSceneName = "LevelBase";
    static constexpr const char* kLoadingSceneName = "LoadingScene";

    // A scene of the request became the active scene: the loading scene or the level scene. Raised from the
    // request's routines; a listener's error is logged and the request goes on.
    static platform::StaticEvent<platform::Scene, std::shared_ptr<LevelSceneRequest>> SceneActivated;
    // The level scene is loaded and waits behind the loading scene for Activate.
    static platform::StaticEvent<std::shared_ptr<LevelSceneRequest>> LevelReady;
    // The level scene is active. Raised once at most.
    platform::Event<> Completed;

    // An empty level raises a null-reference error.
    explicit LevelSceneRequest(const platform::Ref<LevelDefinition>& level);
    LevelSceneRequest(std::string key, bool useLoadingScene);

    std::string Key() const override { return key_; }
    // Always empty: level loads and activations use the keyless or default transition.
    platform::Ref<corvane::TransitionKey> TransitionKey() const override { return {}; }
    bool UseLoadingScene() const { return useLoadingScene_; }

    platform::Coroutine Load() override;
    platform::Coroutine Unload() override;

    // Starts the activation of a level waiting behind the loading scene on the coroutine host. Does nothing
    // without a key, for a request that is not waiting (not ready yet, already activating or active, or being
    // unloaded), so one request never activates twice.
    void Activate();

private:
    enum class Phase { Created, Loading, Ready, Activating, Active, Unloading };

    static platform::Coroutine ActivationRoutine(std::shared_ptr<LevelSceneRequest> self);
    // The scene of a finished, successful load; an invalid scene otherwise.
    static platform::Scene SceneOf(const platform::AsyncOperationHandle<platform::SceneInstance>& handle);
    void RaiseSceneActivated(platform::Scene scene);
    void RaiseCompleted();

    std::string key_;
    bool useLoadingScene_;
    Phase phase_ = Phase::Created;
    platform::AsyncOperationHandle<platform::SceneInstance> levelHandle_;
    // Set only when this request loaded the scene.
    platform::AsyncOperationHandle<platform::SceneInstance> baseHandle_;
    platform::AsyncOperationHandle<platform::SceneInstance> loadingHandle_;
};

}  // namespace corvane
