/*
 * Creates and destroys the nodes of the hierarchy, moves them within it and keeps their activity
 * flags up to date. Each node is owned by its parent's children_ or by the roots of its scene, and
 * a move hands that ownership from Detach to Attach. The cached activeInHierarchy_ is recomputed
 * for a whole subtree before the engine is told, so callbacks see the final flags. The Transform
 * is added first and must stay at the front of components_, where several methods expect it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace corvane::platform {

namespace detail {
// Registration happens on inactive objects too; their Awake and OnEnable wait until the engine's
// OnHierarchyActivated reaches them.
void AfterAddComponent(Component& component) {
    auto& engine = Engine::Current();
    engine.RegisterComponent(component);
    if (component.gameObject()->activeInHierarchy()) {
        engine.ActivateComponent(component);
    }
}
}  // namespace detail

GameObject::GameObject(std::string name, SceneData* scene) : Object(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children first, then own components (the Transform last), so nothing outlives what it belongs to.
    children_.clear();
    // A vector's own clear promises no order of destruction; popping from the back is what makes
    // the Transform at index 0 go last.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

Ref<GameObject> GameObject::Create(std::string name) {
    auto& engine = Engine::Current();
    SceneData* scene = engine.activeScene().Data();
    if (scene == nullptr) {
        throw InvalidOperationError("There is no active scene to create '" + name + "' in");
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    scene->roots.push_back(std::move(object));
    // Must be set before the Transform is added, because AfterAddComponent reads this flag to
    // decide whether to activate the component.
    raw->activeInHierarchy_ = raw->activeSelf_ && !scene->isPrefabStore;
    raw->AddComponent<Transform>();
    return Ref<GameObject>(raw);
}

Ref<GameObject> GameObject::CreatePrefab(std::string name) {
    // activeInHierarchy_ keeps its initial false here, so AfterAddComponent registers the
    // components of a prefab but does not activate them.
    auto& store = Engine::Current().PrefabStore();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), &store));
    GameObject* raw = object.get();
    store.roots.push_back(std::move(object));
    raw->AddComponent<Transform>();
    return Ref<GameObject>(raw);
}

Ref<Transform> GameObject::transform() const {
    // There is no Transform before the first AddComponent, nor at the end of the destructor; the
    // result is then an empty reference.
    if (components_.empty()) {
        return Ref<Transform>();
    }
    return Ref<Transform>(static_cast<Transform*>(components_.front().get()));
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw ArgumentError("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                            "layer");
    }
    if (layer_ != layer && !components_.empty()) {
        static_cast<Transform&>(*components_.front()).Stamp();  // kits that filter by layer pick the change up
    }
    layer_ = layer;
}

Scene GameObject::scene() const {
    // Objects in the prefab store report an empty Scene, so the store is not exposed as one.
    return scene_ != nullptr && !scene_->isPrefabStore ? Scene(scene_->handle) : Scene();
}

bool GameObject::IsPrefab() const {
    return scene_ != nullptr && scene_->isPrefabStore;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // Callbacks follow the effective state, not the object's own flag. Switching on a child of an
    // inactive parent changes activeSelf_ but leaves activeInHierarchy_ false, so nothing runs.
    // Without an engine the flags are still updated.
    if (wasActive == activeInHierarchy_ || !Engine::HasCurrent()) {
        return;
    }
    if (activeInHierarchy_) {
        Engine::Current().OnHierarchyActivated(*this);
    } else {
        Engine::Current().OnHierarchyDeactivated(*this);
    }
}

// Works from the top down: the parent's flag must already be right when this is called. A child
// with activeSelf_ true under a parent that just became inactive gets false, and so does
// everything below it.
void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive =
        parent_ != nullptr ? parent_->activeInHierarchy_ : (scene_ != nullptr && !scene_->isPrefabStore);
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    return *components_.back();
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& owned) { return owned.get() == component; });
    if (it != components_.end()) {
        // Take it out first so a lookup during its destructor no longer finds it.
        auto owned = std::move(*it);
        components_.erase(it);
        owned.reset();
    }
}

// Hands the caller the ownership of this object, so dropping the result destroys the whole
// subtree. scene_ and the activity flags are left as they were.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (parent_ == nullptr) {
        return scene_->roots.Remove(*this);
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& owned) { return owned.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

// For a root, scene_ must already name the target scene, since its roots receive the object.
// Neither scene_ nor the activity flags are refreshed here; that is left to SetSceneRecursive and
// RefreshActiveInHierarchy.
void GameObject::Attach(std::unique_ptr<GameObject> self, GameObject* parent, std::size_t index) {
    parent_ = parent;
    if (parent == nullptr) {
        scene_->roots.Insert(std::move(self), index);
        return;
    }
    auto& siblings = parent->children_;
    // An index past the end appends: 9 among 3 siblings becomes 3.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

std::size_t GameObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return scene_->roots.IndexOf(*this);
    }
    const auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& owned) { return owned.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::SetSceneRecursive(SceneData* scene) {
    scene_ = scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

}  // namespace corvane::platform
