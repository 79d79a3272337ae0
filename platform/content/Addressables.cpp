/*
 * Turns content requests into queued operations and returns a handle at once, whose shared state
 * the queued work completes later. Simple work goes through Schedule as a closure; scene loads and
 * unloads are operation objects whose callbacks fill in the result and complete the state. An
 * unload starts from the handle of a load, because that handle's state keeps the load operation.
 */
#include "platform/content/Addressables.h"

#include "platform/content/SceneOperations.h"

namespace corvane::platform {

namespace {

// Asset work is not ordered against scene work; it goes by request order.
constexpr int kAssetPriority = 0;

}  // namespace

void Addressables::Schedule(const std::shared_ptr<OperationState>& state, std::function<void()> work) {
    ContentRuntime::Current().Schedule(state->debugName, kAssetPriority, std::move(work),
                                       [state] { state->DropHandlers(); });
}

std::exception_ptr Addressables::NoLocation(const std::vector<std::string>& keys, const std::type_info& type) {
    std::string joined;
    for (const auto& key : keys) {
        // Keys "a" and "b" are listed as "a, b" in the message.
        joined += (joined.empty() ? "" : ", ") + key;
    }
    return std::make_exception_ptr(
        InvalidKeyError("No Location found for Key=" + joined + ", Type=" + ShortTypeName(type)));
}

AsyncOperationHandle<> Addressables::InitializeAsync() {
    auto state = std::make_shared<OperationState>("InitializeAsync");
    // There is nothing to prepare, but completing through the queue gives the caller time to
    // attach handlers first.
    Schedule(state, [state] { state->Complete(AsyncOperationStatus::Succeeded); });
    return AsyncOperationHandle<>(state);
}

AsyncOperationHandle<SceneInstance> Addressables::LoadSceneAsync(const std::string& key, LoadSceneMode mode,
                                                                 bool activateOnLoad, int priority) {
    auto state = std::make_shared<TypedOperationState<SceneInstance>>("LoadSceneAsync(" + key + ")");
    auto load = std::make_shared<SceneLoadOperation>(key, mode, activateOnLoad);
    // The callbacks are stored in the load itself, so a strong pointer captured there would keep
    // the load alive through itself.
    std::weak_ptr<SceneLoadOperation> weakLoad = load;
    load->onLoaded = [state, weakLoad](Scene scene) {
        state->result = SceneInstance(scene, weakLoad.lock());
        state->Complete(AsyncOperationStatus::Succeeded);
    };
    load->onFailed = [state](std::exception_ptr error) {
        state->Complete(AsyncOperationStatus::Failed, std::move(error));
    };
    // Clearing the two callbacks lets go of the state they hold and leaves neither able to
    // complete it after the load was abandoned.
    load->onAbandon = [state, weakLoad] {
        state->DropHandlers();
        if (auto pending = weakLoad.lock()) {
            pending->onLoaded = nullptr;
            pending->onFailed = nullptr;
        }
    };
    // UnloadSceneAsync finds the load here and refuses handles that have none.
    state->sceneLoad = load;
    ContentRuntime::Current().Enqueue(load, priority);
    return AsyncOperationHandle<SceneInstance>(state);
}

AsyncOperationHandle<SceneInstance> Addressables::UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& handle,
                                                                   bool autoReleaseHandle) {
    if (!handle.IsValid()) {
        throw InvalidHandleError();
    }
    // Fetched before Release makes the handle invalid, since the unload still needs the operation.
    auto load = handle.State()->sceneLoad;
    if (!load) {
        throw InvalidOperationError("UnloadSceneAsync takes the handle of a scene load");
    }
    Release(handle);

    auto state = std::make_shared<TypedOperationState<SceneInstance>>("UnloadSceneAsync(" + load->key() + ")");
    state->releaseOnCompletion = autoReleaseHandle;
    // The load operation, not the empty Scene, tells which scene to unload.
    auto unload = std::make_shared<SceneUnloadOperation>(Scene(), load);
    std::weak_ptr<SceneUnloadOperation> weakUnload = unload;
    unload->onUnloaded = [state](Scene scene) {
        // The scene is gone by now, so the result carries no load operation.
        state->result = SceneInstance(scene, nullptr);
        state->Complete(AsyncOperationStatus::Succeeded);
    };
    unload->onAbandon = [state, weakUnload] {
        state->DropHandlers();
        if (auto pending = weakUnload.lock()) {
            pending->onUnloaded = nullptr;
        }
    };
    ContentRuntime::Current().Enqueue(unload, load->priority);
    return AsyncOperationHandle<SceneInstance>(state);
}

void Addressables::Release(const AsyncOperationHandleBase& handle) {
    if (!handle.IsValid()) {
        throw InvalidHandleError();
    }
    OperationState& state = *handle.State();
    // The flag sits in the state shared by all copies of the handle, so releasing one releases
    // them all.
    state.released = true;
    state.DropHandlers();
}

}  // namespace corvane::platform
