/*
 * Gathers the child transitions on awake and serves them through static calls that go to the
 * single instance. A lookup walks them in collection order and falls back to the default.
 */
#include "foundation/scenes/TransitionRegistry.h"

namespace corvane {

using namespace corvane::platform;

void TransitionRegistry::Awake() {
    transitions_ = GetComponentsInChildren<SceneTransition>(false);
}

Ref<SceneTransition> TransitionRegistry::Find(const Ref<TransitionKey>& key) {
    const Ref<TransitionRegistry> registry = Instance();
    for (const auto& transition : registry->transitions_) {
        // A transition destroyed since awake can no longer play.
        if (transition && transition->Key == key) {
            return transition;
        }
    }
    return registry->DefaultTransition;
}

void TransitionRegistry::NotifyAll() {
    const Ref<TransitionRegistry> registry = Instance();
    // Walks a copy, so the loop stays valid even if a Reset leads to the registry's own list being
    // refilled.
    const auto transitions = registry->transitions_;
    for (const auto& transition : transitions) {
        if (transition) {
            transition->Reset();
        }
    }
}

}  // namespace corvane
