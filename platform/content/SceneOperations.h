#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentRuntime.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Scene.h"

namespace corvane::platform {

// A scene load or unload, as the engine's asynchronous operation reports it.
class SceneOperation : public ContentOperation {
public:
    bool IsSceneOperation() const override { return true; }
    bool isDone() const { return done_; }
    virtual float progress() const { return done_ ? 1.0f : 0.0f; }
    virtual bool allowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

protected:
    bool done_ = false;
};

// Loads a catalogue scene. Held back from activation, it stops once the scene exists (not loaded yet,
// progress 0.9) and activates when allowed, in the content step `completionFrames` after that.
class SceneLoadOperation : public SceneOperation {
public:
    SceneLoadOperation(std::string key, LoadSceneMode mode, bool activateOnLoad);

    // The scene is there (activated, or held back). Runs once, behind Engine::Guard.
    std::function<void(Scene)> onLoaded;
    // The key names no scene. Runs once, behind Engine::Guard.
    std::function<void(std::exception_ptr)> onFailed;

    bool Step() override;
    std::string Describe() const override;
    bool HoldsSceneQueue() const override { return phase_ == Phase::Held; }
    float progress() const override;
    bool allowSceneActivation() const override { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) override;

    bool isHeld() const { return phase_ == Phase::Held; }
    Scene scene() const { return scene_; }
    const std::string& key() const { return key_; }

private:
    enum class Phase { Waiting, Held, Done };

    void Loaded();

    std::string key_;
    LoadSceneMode mode_;
    bool allowActivation_;
    long long activateFrame_ = 0;
    Phase phase_ = Phase::Waiting;
    SceneDefinition definition_;
    Scene scene_;
};

// Unloads a scene, or the scene of a load operation once that load is through.
class SceneUnloadOperation : public SceneOperation {
public:
    SceneUnloadOperation(Scene scene, std::shared_ptr<SceneLoadOperation> load);

    // The scene is gone. Runs once, behind Engine::Guard.
    std::function<void(Scene)> onUnloaded;

    bool Step() override;
    std::string Describe() const override;

private:
    Scene scene_;
    std::string name_;
    std::shared_ptr<SceneLoadOperation> load_;
};

namespace content_detail {

// Creates the scene of a held-back load: valid, not loaded, empty.
Scene CreatePendingScene(const SceneDefinition& definition);
// Makes the scene (the pending one, or a new one) loaded and runs its builder with the scene as the target
// of new root objects; Single mode first unloads every other scene. Raises the scene manager's events.
Scene ActivateScene(const SceneDefinition& definition, LoadSceneMode mode, Scene pending);
// Destroys the scene's objects and forgets the scene; raises sceneUnloaded (and activeSceneChanged when the
// active scene went, if `announceActiveChange`).
void UnloadSceneNow(Scene scene, bool announceActiveChange = true);

}  // namespace content_detail

}  // namespace corvane::platform
