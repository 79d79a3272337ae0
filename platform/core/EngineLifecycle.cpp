// Component lifecycle: registration, Awake, OnEnable and OnDisable as objects activate and deactivate.
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace corvane::platform {

void Engine::RegisterComponent(Component& component) {
    startList_.Add(component);
}

void Engine::UnregisterComponent(Component& component) {
    startList_.Remove(component);
    DelistFrameLists(component);
}

// Runs Awake at most once in a component's life and OnEnable once for each time it becomes active.
// Both flags are set before their callback, so a nested activation from inside one does not run it
// again. A component that is switched off and on again skips Awake and gets only OnEnable.
void Engine::ActivateComponent(Component& component) {
    Ref<Component> alive(component);
    if (!component.awoken_) {
        component.awoken_ = true;
        Guard(&component, [&component] { component.Awake(); });
    }
    // Awake may have destroyed the component, disabled it, or already enabled it through a nested
    // call, so all three are checked again.
    if (alive && component.IsActiveAndEnabledInternal() && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        Guard(&component, [&component] { component.OnEnable(); });
        // OnEnable may have switched the component off again, which clears enabledCalled_;
        // enlisting it then would leave a disabled component in the frame lists.
        if (alive && component.started_ && component.enabledCalled_) {
            EnlistFrameLists(component);
        }
    }
}

void Engine::DeactivateComponent(Component& component) {
    // Pairs OnDisable with OnEnable: a component whose OnEnable never ran gets no OnDisable.
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        DelistFrameLists(component);
        Guard(&component, [&component] { component.OnDisable(); });
    }
}

void Engine::CollectObjects(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (const auto& child : root.Children()) {
        CollectObjects(*child, out);
    }
}

// Takes a snapshot, parents before their children, so callbacks can change the hierarchy without
// disturbing the walk. Components added meanwhile are not part of it.
std::vector<Ref<Component>> Engine::CollectComponents(GameObject& root) const {
    std::vector<GameObject*> objects;
    CollectObjects(root, objects);
    std::vector<Ref<Component>> components;
    for (GameObject* object : objects) {
        for (const auto& component : object->Components()) {
            components.emplace_back(component.get());
        }
    }
    return components;
}

void Engine::OnHierarchyActivated(GameObject& root) {
    // Callbacks may destroy or deactivate what follows them; references tell.
    for (auto& component : CollectComponents(root)) {
        if (component && component->gameObject()->activeInHierarchy()) {
            ActivateComponent(*component);
        }
    }
}

void Engine::OnHierarchyDeactivated(GameObject& root) {
    for (auto& component : CollectComponents(root)) {
        if (component && !component->gameObject()->activeInHierarchy()) {
            // Routines stop even for a component that was never enabled, since this does not
            // depend on enabledCalled_.
            StopRoutinesOf(*component);
            DeactivateComponent(*component);
        }
    }
}

}  // namespace corvane::platform
