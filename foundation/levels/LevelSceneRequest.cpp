/*
 * Loads, activates and unloads a level's scenes additively, in coroutines that share one phase and
 * three scene handles. Load brings the base scene, then the loading scene if wanted, then the
 * level scene, which either becomes active at once or stops at Ready. From Ready, Activate starts
 * a routine that plays the transition out, activates the level, drops the loading scene and raises
 * the events. Unload may begin while that routine waits, so the routine checks the phase again
 * before it goes on with the scenes.
 */
#include "foundation/levels/LevelSceneRequest.h"

#include "foundation/core/CoroutineHost.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneTransition.h"
#include "foundation/scenes/TransitionRegistry.h"
#include "platform/content/Addressables.h"
#include "platform/content/AsyncOperation.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<Scene, std::shared_ptr<LevelSceneRequest>> LevelSceneRequest::SceneActivated;
StaticEvent<std::shared_ptr<LevelSceneRequest>> LevelSceneRequest::LevelReady;

namespace {

constexpr const char* kPrefix = "LevelSceneRequest: ";

void Info(const std::string& text) {
    Debug::Log(kPrefix + text);
}

AsyncOperationHandle<SceneInstance> LoadAdditive(const std::string& key, bool activateOnLoad) {
    return Addressables::LoadSceneAsync(key, LoadSceneMode::Additive, activateOnLoad, SceneLoader::kScenePriority);
}

}  // namespace

LevelSceneRequest::LevelSceneRequest(const Ref<LevelDefinition>& level)
    : key_(level->SceneKey()), useLoadingScene_(level->UseLoadingScene()) {}

LevelSceneRequest::LevelSceneRequest(std::string key, bool useLoadingScene)
    : key_(std::move(key)), useLoadingScene_(useLoadingScene) {}

Scene LevelSceneRequest::SceneOf(const AsyncOperationHandle<SceneInstance>& handle) {
    // Evaluated left to right, so the status and the result are read only from a valid, finished
    // handle.
    if (!handle.IsValid() || !handle.IsDone() || handle.Status() != AsyncOperationStatus::Succeeded) {
        return Scene();
    }
    return handle.Result().Scene();
}

void LevelSceneRequest::RaiseSceneActivated(Scene scene) {
    Info("activated the scene '" + scene.name() + "'");
    // Needs a request already owned by a shared pointer; listeners receive shared ownership and
    // may keep the request.
    const std::shared_ptr<LevelSceneRequest> self = shared_from_this();
    Engine::Guard(nullptr, [&] { SceneActivated.Raise(scene, self); });
}

void LevelSceneRequest::RaiseCompleted() {
    Engine::Guard(nullptr, [&] { Completed.Raise(); });
}

Coroutine LevelSceneRequest::Load() {
    phase_ = Phase::Loading;
    if (!SceneManager::GetSceneByName(kLevelBaseSceneName).IsValid()) {
        Info(std::string("loading the scene '") + kLevelBaseSceneName + "'");
        baseHandle_ = LoadAdditive(kLevelBaseSceneName, true);
        co_await baseHandle_;
        co_await WaitForEndOfFrame{};
    }
    // When the loading scene is already present, its handle stays unset: no activation is raised
    // for it here, and this request will not unload it.
    if (useLoadingScene_ && !SceneManager::GetSceneByName(kLoadingSceneName).IsValid()) {
        Info(std::string("loading the scene '") + kLoadingSceneName + "'");
        loadingHandle_ = LoadAdditive(kLoadingSceneName, true);
        co_await loadingHandle_;
        // A failed load was logged by the content package; there is nothing to show then.
        const Scene loading = SceneOf(loadingHandle_);
        if (loading.IsValid()) {
            SceneManager::SetActiveScene(loading);
            RaiseSceneActivated(loading);
        }
    }
    // Leaves the phase at Loading, so Activate does nothing later and Completed is not raised.
    if (key_.empty()) {
        Debug::LogWarning(std::string(kPrefix) + "the level has no scene key; no level scene was loaded");
        co_return;
    }
    co_await WaitForEndOfFrame{};
    Info("loading the level scene '" + key_ + "'" + (useLoadingScene_ ? " held back from activation" : ""));
    // The flag is inverted: with a loading scene the level loads with activateOnLoad false and
    // waits for ActivateAsync; without one it activates as part of the load.
    levelHandle_ = LoadAdditive(key_, !useLoadingScene_);
    co_await levelHandle_;
    const Scene level = SceneOf(levelHandle_);
    if (!level.IsValid()) {
        Debug::LogError(std::string(kPrefix) + "the level scene '" + key_ + "' failed to load");
        co_return;
    }
    if (useLoadingScene_) {
        // Set before LevelReady is raised, so a listener that calls Activate straight from its
        // handler already passes the phase check.
        phase_ = Phase::Ready;
        Info("the level scene '" + key_ + "' is ready");
        const std::shared_ptr<LevelSceneRequest> self = shared_from_this();
        Engine::Guard(nullptr, [&] { LevelReady.Raise(self); });
    } else {
        phase_ = Phase::Active;
        // Made the active scene first, so listeners of SceneActivated already run with the level
        // as the active scene.
        SceneManager::SetActiveScene(level);
        RaiseSceneActivated(level);
        RaiseCompleted();
    }
    co_await NextFrame{};
}

void LevelSceneRequest::Activate() {
    if (key_.empty() || phase_ != Phase::Ready) {
        return;
    }
    // The routine marks the request as activating as soon as it starts; without a coroutine host this raises
    // a null-reference error and the request stays ready.
    CoroutineHost::StartCoroutineOnHost(ActivationRoutine(shared_from_this()));
}

// Takes the shared pointer by value, which keeps the request alive across every wait;
// LevelTrigger, for one, drops its own pointer as soon as Activate returns.
Coroutine LevelSceneRequest::ActivationRoutine(std::shared_ptr<LevelSceneRequest> self) {
    self->phase_ = Phase::Activating;
    TransitionRegistry::NotifyAll();
    const Ref<SceneTransition> transition = TransitionRegistry::Find(self->TransitionKey());
    if (transition) {
        co_await transition->PlayOut();
    }
    // From here on, an unload that started meanwhile (a new load accepted by the loader) owns the scenes.
    if (self->phase_ == Phase::Unloading) {
        co_return;
    }
    const AsyncOperation activation = self->levelHandle_.Result().ActivateAsync();
    while (!activation.isDone()) {
        co_await NextFrame{};
    }
    if (self->phase_ == Phase::Unloading) {
        co_return;
    }
    const Scene level = self->levelHandle_.Result().Scene();
    SceneManager::SetActiveScene(level);
    // The level is already the active scene here, so the loading scene can go. Its unload is not
    // awaited, and the handle is invalid when another request loaded that scene.
    if (self->loadingHandle_.IsValid()) {
        Info(std::string("unloading the scene '") + kLoadingSceneName + "'");
        Addressables::UnloadSceneAsync(self->loadingHandle_, true);
    }
    co_await NextFrame{};
    // An unload may have begun during the frame just waited; without this check the phase would be
    // overwritten with Active and listeners told of a level that is being removed.
    if (self->phase_ == Phase::Unloading) {
        co_return;
    }
    self->phase_ = Phase::Active;
    self->RaiseSceneActivated(level);
    self->RaiseCompleted();
    // The play-in starts only after the listeners of both events have run.
    if (transition) {
        co_await transition->PlayIn();
    }
}

Coroutine LevelSceneRequest::Unload() {
    // Set before the first wait: this is what stops a running ActivationRoutine at its next check
    // and makes later Activate calls return early.
    phase_ = Phase::Unloading;
    const Scene level = SceneOf(levelHandle_);
    // Valid but not loaded means the load succeeded and the scene still waits for activation, as
    // it does in the Ready phase.
    if (level.IsValid() && !level.isLoaded()) {
        // A scene held back from activation blocks every later scene operation until it activates.
        Info("activating the held-back level scene '" + key_ + "' to unload it");
        const AsyncOperation activation = levelHandle_.Result().ActivateAsync();
        while (!activation.isDone()) {
            co_await NextFrame{};
        }
    }
    // A handle that was never set, or was released by an earlier unload, has nothing to unload.
    if (levelHandle_.IsValid()) {
        Info("unloading the level scene '" + key_ + "'");
        co_await Addressables::UnloadSceneAsync(levelHandle_, true);
    }
    // Each unload is awaited before the next begins: level, then loading scene, then base scene.
    if (loadingHandle_.IsValid()) {
        Info(std::string("unloading the scene '") + kLoadingSceneName + "'");
        co_await Addressables::UnloadSceneAsync(loadingHandle_, true);
    }
    if (baseHandle_.IsValid()) {
        Info(std::string("unloading the scene '") + kLevelBaseSceneName + "'");
        co_await Addressables::UnloadSceneAsync(baseHandle_, true);
    }
    co_await NextFrame{};
}

}  // namespace corvane
