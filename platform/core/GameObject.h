/*
 * Defines the node that scenes are built from, along with the templates that add components to it
 * and look them up. AddComponent constructs a component, takes ownership of it and only then lets
 * the engine activate it. Lookups match by dynamic_cast: downward ones go through VisitPreOrder
 * and upward ones follow parent_. A single lookup that finds nothing returns an empty reference.
 * The lookups of Component are defined at the end because they forward to the templates here.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace corvane::platform {

class Component;
class Transform;
struct SceneData;
struct InstantiatePose;

// A node of a scene's hierarchy. It owns its components (the Transform first) and, through the hierarchy,
// its children.
class GameObject final : public Object {
public:
    // Creates an active object at the root of the active scene.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // Creates a root object of a prefab: kept outside every scene, its components never run.
    static Ref<GameObject> CreatePrefab(std::string name);

    ~GameObject() override;

    Ref<Transform> transform() const;
    Ref<GameObject> gameObject() const { return Ref<GameObject>(const_cast<GameObject*>(this)); }

    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // A cached value, not computed on demand: RefreshActiveInHierarchy has to run after a change
    // of parent, scene or own flag.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene scene() const;
    bool IsPrefab() const;
    // Prefab objects never run, but queries on them treat their own active flags as the hierarchy's.
    bool IsActiveForQueries() const { return activeInHierarchy_ || (IsPrefab() && activeSelf_); }

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    bool TryGetComponent(Ref<T>& result) const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const;

    // Internal hierarchy access (engine and kits).
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Null for a root.
    GameObject* Parent() const { return parent_; }
    // The place among its siblings (its parent's children, or its scene's roots).
    std::size_t SiblingIndex() const;
    // Unlike scene(), this also returns the prefab store for objects that live there.
    SceneData* OwningScene() const { return scene_; }
    // Visits this object and its descendants depth-first, pre-order.
    template <class F>
    void VisitPreOrder(F&& visit, bool includeInactive = true);

private:
    friend class Engine;
    friend class Transform;
    friend class InstantiateScope;
    friend class SceneRoots;
    friend void DontDestroyOnLoad(const Object& object);
    friend Object* InstantiateObject(const Object& original, const Ref<Transform>& parent, bool worldPositionStays,
                                     const std::optional<InstantiatePose>& pose);
    // Leaves the object without a Transform, inactive and in no list; whoever constructs it must
    // place it under an owner and add the Transform first.
    GameObject(std::string name, SceneData* scene);

    // Only sets the owner and stores the component; registering and activating it is the work of
    // AfterAddComponent.
    Component& AttachComponent(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    // Detach and Attach form the two halves of a move; between them the object belongs to no list
    // and lives only through the returned pointer.
    std::unique_ptr<GameObject> Detach();
    void Attach(std::unique_ptr<GameObject> self, GameObject* parent, std::size_t index);
    void SetSceneRecursive(SceneData* scene);
    void RefreshActiveInHierarchy();

    // In the order added, with the Transform at the front; transform() and SetLayer cast the first
    // entry without checking its type.
    std::vector<std::unique_ptr<Component>> components_;
    // The order here is the sibling order that SiblingIndex reports.
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    // Not owned. It is set on every node, not just on roots, which is why a move to another scene
    // has to go through the whole subtree.
    SceneData* scene_ = nullptr;
    std::size_t rootEntry_ = 0;  // while a root: its entry in the scene's roots (SceneRoots keeps it)
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own switch, kept unchanged while a parent is inactive, so the object comes back
    // in its former state when the parent does.
    bool activeSelf_ = true;
    // True only if this object and all its ancestors are switched on and the scene is not the
    // prefab store.
    bool activeInHierarchy_ = false;
};

namespace detail {
// Runs Awake and OnEnable for a component just added to an active object (engine-side, catches errors).
void AfterAddComponent(Component& component);
}  // namespace detail

template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    // The copy function is fixed here, where the concrete type is still known; later code holding
    // just a Component could not choose the right copy constructor. A type that cannot be copied
    // gets no cloner from this step.
    if constexpr (std::is_copy_constructible_v<T>) {
        static_cast<Component*>(raw)->cloner_ = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    }
    AttachComponent(std::move(component));
    // Taken before the callbacks run, because Awake or OnEnable may destroy the component; the
    // caller can then tell from the reference, while raw would dangle.
    Ref<T> ref(raw);
    detail::AfterAddComponent(*raw);
    return ref;
}

// T may be a base class or an interface, and the earliest added match wins. Asking for Component
// itself therefore gives the Transform.
template <class T>
Ref<T> GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return Ref<T>(match);
        }
    }
    return Ref<T>();
}

template <class T>
bool GameObject::TryGetComponent(Ref<T>& result) const {
    // A failed lookup overwrites result with an empty reference instead of leaving its old value.
    result = GetComponent<T>();
    return static_cast<bool>(result);
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> result;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            result.emplace_back(match);
        }
    }
    return result;
}

template <class F>
void GameObject::VisitPreOrder(F&& visit, bool includeInactive) {
    // An inactive object hides its whole subtree. In a prefab this matters for a child whose own
    // flag is on: it is not reached when its parent is switched off.
    if (!includeInactive && !IsActiveForQueries()) {
        return;
    }
    visit(*this);
    // Counts by index and rereads the size, so children the visitor appends are visited too and a
    // growing vector does not invalidate the loop. Removing an earlier sibling during the visit
    // would shift the rest and skip one.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->VisitPreOrder(visit, includeInactive);
    }
}

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    Ref<T> found;
    const_cast<GameObject*>(this)->VisitPreOrder(
        [&](GameObject& object) {
            // The visit cannot be stopped early, so objects after the first match are still walked
            // but no longer searched. This object comes first, so its own component wins over a
            // descendant's.
            if (!found) {
                found = object.GetComponent<T>();
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    // Results come in pre-order by object, and within each object in the order its components were
    // added.
    std::vector<Ref<T>> result;
    const_cast<GameObject*>(this)->VisitPreOrder(
        [&](GameObject& object) {
            for (const auto& component : object.components_) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    result.emplace_back(match);
                }
            }
        },
        includeInactive);
    return result;
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        // Inactive objects are passed over, but the climb goes on. With an active grandparent
        // above an inactive parent, the child and the parent are skipped and the grandparent is
        // still searched.
        if (!includeInactive && !object->IsActiveForQueries()) {
            continue;
        }
        if (auto found = object->GetComponent<T>()) {
            return found;
        }
    }
    return Ref<T>();
}

}  // namespace corvane::platform

namespace corvane::platform {

// Component lookups forward to the owning object.

template <class T>
Ref<T> Component::GetComponent() const {
    // The search covers the calling component too, so asking for its own type can return the
    // caller itself.
    return gameObject()->template GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(Ref<T>& result) const {
    return gameObject()->template TryGetComponent<T>(result);
}
template <class T>
std::vector<Ref<T>> Component::GetComponents() const {
    return gameObject()->template GetComponents<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    // Starts with the owning object, not with its children.
    return gameObject()->template GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject()->template GetComponentsInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
    // Starts with the owning object as well, then climbs to its ancestors.
    return gameObject()->template GetComponentInParent<T>(includeInactive);
}

}  // namespace corvane::platform
