#pragma once

#include <string>

#include "foundation/scenes/TransitionKey.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace corvane {

// One change of what is on screen, handed to SceneLoader::Load. Requests are shared: the loader keeps the
// current and the previous one.
class ISceneRequest {
public:
    virtual ~ISceneRequest() = default;

    // What is loaded (a content key); its text appears in the loader's log lines. Empty when unset.
    virtual std::string Key() const = 0;
    // The transition to play; may be empty (the keyless or default transition).
    virtual platform::Ref<corvane::TransitionKey> TransitionKey() const = 0;
    // Loads the request's scenes and makes the right one active.
    virtual platform::Coroutine Load() = 0;
    // Unloads what Load loaded.
    virtual platform::Coroutine Unload() = 0;
};

}  // namespace corvane
