#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/content/AsyncOperationHandle.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentRuntime.h"
#include "platform/content/ResourceLocation.h"
#include "platform/content/SceneInstance.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// The addressable-content package over the catalogue. Every operation finishes in the content step of a
// later frame (ContentRuntime::completionFrames); its completion handlers run there, and routines that
// `co_await` its handle resume in that frame's coroutine step. Keys name an entry or one of its labels.
// A load whose keys answer nothing fails with InvalidKeyError, which is logged.
class Addressables {
public:
    static constexpr int kDefaultPriority = 100;

    // Loads happen without it as well; it exists so the game can wait for the package to be ready.
    static AsyncOperationHandle<> InitializeAsync();

    // Held back (activateOnLoad false), the handle completes once the scene exists but is not loaded; the
    // scene activates after SceneInstance::ActivateAsync, and until then every later scene operation waits.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                              LoadSceneMode mode = LoadSceneMode::Single,
                                                              bool activateOnLoad = true,
                                                              int priority = kDefaultPriority);
    // Unloads the scene of a scene load. The load handle is released at once; the returned handle completes
    // when the scene's objects are destroyed and, with `autoReleaseHandle`, is released after its handlers
    // ran. InvalidHandleError for an invalid handle.
    static AsyncOperationHandle<SceneInstance> UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& handle,
                                                                bool autoReleaseHandle = true);

    // The first asset of type T that answers the key.
    template <class T>
    static AsyncOperationHandle<Ref<T>> LoadAssetAsync(const std::string& key);

    // Every asset of type T that the keys select under the merge mode, in catalogue order; `callback` (may be
    // empty) sees each before the handle completes. Catalogue assets stay loaded, so a failure has no
    // dependencies to release whatever `releaseDependenciesOnFail` says.
    template <class T>
    static AsyncOperationHandle<std::vector<Ref<T>>> LoadAssetsAsync(const std::vector<std::string>& keys,
                                                                     std::function<void(const Ref<T>&)> callback,
                                                                     MergeMode mode,
                                                                     bool releaseDependenciesOnFail = true);
    template <class T>
    static AsyncOperationHandle<std::vector<Ref<T>>> LoadAssetsAsync(const std::string& key,
                                                                     std::function<void(const Ref<T>&)> callback,
                                                                     bool releaseDependenciesOnFail = true) {
        return LoadAssetsAsync<T>(std::vector<std::string>{key}, std::move(callback), MergeMode::UseFirst,
                                  releaseDependenciesOnFail);
    }

    // The locations of type T (any type for void; SceneInstance for scenes) that the keys select. Finding
    // none is a success with an empty list.
    template <class T = void>
    static AsyncOperationHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::vector<std::string>& keys, MergeMode mode);

    // Releases the handle: it and its copies become invalid and its pending handlers are dropped.
    // InvalidHandleError for an invalid handle.
    static void Release(const AsyncOperationHandleBase& handle);

private:
    template <class T>
    static bool Accepts(const CatalogEntry& entry) {
        if constexpr (std::is_void_v<T>) {
            return true;
        } else if constexpr (std::is_same_v<T, SceneInstance>) {
            return entry.isScene;
        } else {
            return !entry.isScene && dynamic_cast<const T*>(entry.asset.Get()) != nullptr;
        }
    }

    static std::exception_ptr NoLocation(const std::vector<std::string>& keys, const std::type_info& type);
    // Queues the work of an asset operation; an engine that shuts down first drops its handlers.
    static void Schedule(const std::shared_ptr<OperationState>& state, std::function<void()> work);
};

template <class T>
AsyncOperationHandle<Ref<T>> Addressables::LoadAssetAsync(const std::string& key) {
    auto state = std::make_shared<TypedOperationState<Ref<T>>>("LoadAssetAsync(" + key + ")");
    Schedule(state, [state, key] {
        const auto found = ContentCatalog::Current().Locate({key}, MergeMode::UseFirst, &Accepts<T>);
        if (found.empty()) {
            state->Complete(AsyncOperationStatus::Failed, NoLocation({key}, typeid(T)));
            return;
        }
        state->result = RefCast<T>(found.front()->asset);
        state->Complete(AsyncOperationStatus::Succeeded);
    });
    return AsyncOperationHandle<Ref<T>>(state);
}

template <class T>
AsyncOperationHandle<std::vector<Ref<T>>> Addressables::LoadAssetsAsync(
    const std::vector<std::string>& keys, std::function<void(const Ref<T>&)> callback, MergeMode mode,
    [[maybe_unused]] bool releaseDependenciesOnFail) {
    auto state = std::make_shared<TypedOperationState<std::vector<Ref<T>>>>("LoadAssetsAsync");
    Schedule(state, [state, keys, mode, callback = std::move(callback)] {
        const auto found = ContentCatalog::Current().Locate(keys, mode, &Accepts<T>);
        if (found.empty()) {
            state->Complete(AsyncOperationStatus::Failed, NoLocation(keys, typeid(T)));
            return;
        }
        std::vector<Ref<T>> assets;
        assets.reserve(found.size());
        for (const CatalogEntry* entry : found) {
            assets.push_back(RefCast<T>(entry->asset));
        }
        if (callback) {
            for (const auto& asset : assets) {
                Engine::Guard(nullptr, [&] { callback(asset); });
            }
        }
        state->result = std::move(assets);
        state->Complete(AsyncOperationStatus::Succeeded);
    });
    return AsyncOperationHandle<std::vector<Ref<T>>>(state);
}

template <class T>
AsyncOperationHandle<std::vector<ResourceLocation>> Addressables::LoadResourceLocationsAsync(
    const std::vector<std::string>& keys, MergeMode mode) {
    auto state = std::make_shared<TypedOperationState<std::vector<ResourceLocation>>>("LoadResourceLocationsAsync");
    Schedule(state, [state, keys, mode] {
        std::vector<ResourceLocation> locations;
        for (const CatalogEntry* entry : ContentCatalog::Current().Locate(keys, mode, &Accepts<T>)) {
            locations.push_back(entry->Location());
        }
        state->result = std::move(locations);
        state->Complete(AsyncOperationStatus::Succeeded);
    });
    return AsyncOperationHandle<std::vector<ResourceLocation>>(state);
}

}  // namespace corvane::platform
