#pragma once

#include <string>

#include "foundation/scenes/ISceneRequest.h"
#include "platform/content/AsyncOperationHandle.h"
#include "platform/content/SceneInstance.h"

namespace corvane {

// The request for one addressable scene: loaded additively and made the active scene.
class AddressableSceneRequest : public ISceneRequest {
public:
    AddressableSceneRequest() = default;
    explicit AddressableSceneRequest(std::string key, platform::Ref<corvane::TransitionKey> transitionKey = {})
        : transitionKey_(std::move(transitionKey)), key_(std::move(key)) {}

    std::string Key() const override { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }
    platform::Ref<corvane::TransitionKey> TransitionKey() const override { return transitionKey_; }
    void SetTransitionKey(platform::Ref<corvane::TransitionKey> key) { transitionKey_ = std::move(key); }

    // Loads the scene by its key (priority 100) and makes it active. A failed load is an error line and
    // leaves the active scene as it was.
    platform::Coroutine Load() override;
    // Unloads the scene of the last load and waits for it; ends at once when no load ran.
    platform::Coroutine Unload() override;

    const platform::AsyncOperationHandle<platform::SceneInstance>& Handle() const { return handle_; }

private:
    platform::Ref<corvane::TransitionKey> transitionKey_;
    std::string key_;
    platform::AsyncOperationHandle<platform::SceneInstance> handle_;
};

}  // namespace corvane
