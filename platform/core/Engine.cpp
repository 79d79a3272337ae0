/*
 * Starts and tears down the one running engine and passes coroutines on to the scheduler.
 * Construction claims the global pointer, resets static state, then builds the prefab store and
 * the first scene. Teardown stops routines, destroys all scene and prefab objects in one pass, and
 * then frees scenes, services and assets.
 */
#include "platform/core/Engine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine::Engine() {
    if (currentEngine != nullptr) {
        throw InvalidOperationError("Only one Engine can exist at a time");
    }
    currentEngine = this;
    StaticState::ResetAll();
    prefabStore_ = std::make_unique<SceneData>();
    prefabStore_->handle = -1;
    prefabStore_->name = "Prefabs";
    prefabStore_->isPrefabStore = true;
    activeSceneHandle_ = CreateScene("Untitled").handle();
}

Engine::~Engine() {
    // The global pointer stays set until this returns, so teardown callbacks can still reach the
    // engine through Current.
    ShutDown();
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (currentEngine == nullptr) {
        throw InvalidOperationError("No Engine is running");
    }
    return *currentEngine;
}

bool Engine::HasCurrent() {
    return currentEngine != nullptr;
}

void Engine::ShutDown() {
    // Set before anything else so that StartRoutine refuses coroutines which teardown callbacks
    // try to start.
    shuttingDown_ = true;
    scheduler_.StopAll();
    // The roots are gathered up front because DestroyPass detaches them, which must not happen
    // while a scene's root list is being walked.
    std::vector<std::shared_ptr<ObjectSlot>> everything;
    auto collectRoots = [&everything](const SceneData& scene) {
        for (const auto& root : scene.roots) {
            everything.push_back(root->Slot());
        }
    };
    for (const auto& scene : scenes_) {
        collectRoots(*scene);
    }
    collectRoots(*prefabStore_);
    DestroyPass(everything);
    pendingDestroys_.clear();
    scenes_.clear();
    prefabStore_.reset();
    // Kits go after the objects that use them, newest first.
    while (!services_.empty()) {
        services_.pop_back();
    }
    while (!assets_.empty()) {
        assets_.pop_back();
    }
    for (auto& hooks : hooks_) {
        hooks.clear();
    }
}

// ---- Coroutines: the entry points of the routine scheduler -------------------------------------------

CoroutineHandle Engine::StartRoutine(Behaviour& owner, Coroutine routine) {
    auto handle = routine.Release();
    if (!handle) {
        return CoroutineHandle();
    }
    if (!owner.gameObject()->activeInHierarchy() || shuttingDown_ || owner.destroying_) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + owner.gameObject()->name() +
                            "' is inactive!",
                        &owner);
        // Release gave up the coroutine frame, so a refused routine has to be destroyed here or it
        // would leak.
        handle.destroy();
        return CoroutineHandle();
    }
    return scheduler_.Start(owner.Slot(), handle);
}

void Engine::StopRoutine(const CoroutineHandle& handle) {
    // A handle without state, such as the one returned for a refused start, is ignored.
    if (handle.State()) {
        scheduler_.Stop(*handle.State());
    }
}

void Engine::StopRoutinesOf(const Object& owner) {
    scheduler_.StopAllOf(*owner.Slot());
}

}  // namespace corvane::platform
