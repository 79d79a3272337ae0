#pragma once

#include <vector>

#include "foundation/core/Singleton.h"
#include "foundation/scenes/SceneTransition.h"
#include "foundation/scenes/TransitionKey.h"
#include "platform/core/Ref.h"

namespace corvane {

// The scene transitions of the persistent scene. It collects the transitions on its object and its active
// children once, on awake; transitions added or activated later are not seen.
class TransitionRegistry : public Singleton<TransitionRegistry> {
public:
    // Serves requests whose key no collected transition carries; may be empty.
    platform::Ref<SceneTransition> DefaultTransition;

    void Awake() override;

    // The first collected transition whose key equals `key` (an empty key matches a keyless transition),
    // else the default, which may be empty. Without a registry: null-reference error.
    static platform::Ref<SceneTransition> Find(const platform::Ref<TransitionKey>& key);
    // Resets every collected transition, in collection order. Without a registry: null-reference error.
    static void NotifyAll();

    const std::vector<platform::Ref<SceneTransition>>& Transitions() const { return transitions_; }

private:
    std::vector<platform::Ref<SceneTransition>> transitions_;
};

}  // namespace corvane
