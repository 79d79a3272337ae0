/*
 * Copies a game object hierarchy and moves root objects to the kept scene. InstantiateObject first
 * reserves a new slot for every object and component of the original, then copies them while an
 * InstantiateScope is current, so that a Ref copied on the way lands on the new slot. Only after
 * the scope has closed does it link the copies into a tree, attach the root, place it, register
 * the components and activate the result. The current scope is a per-thread pointer, which the
 * static lookups read.
 */
#include "platform/core/Instantiate.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace corvane::platform {

namespace {
// Top of this thread's stack of scopes, linked through previous_; null when no copy is in
// progress, which turns the lookups below into pass-throughs.
thread_local InstantiateScope* currentScope = nullptr;

// Lists a parent before its children and siblings in order. The linking loops in InstantiateObject
// depend on both.
void CollectPreOrder(const GameObject& root, std::vector<const GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.Children()) {
        CollectPreOrder(*child, out);
    }
}
}  // namespace

namespace detail {
std::shared_ptr<ObjectSlot> RedirectForInstantiate(const std::shared_ptr<ObjectSlot>& slot) {
    return InstantiateScope::Redirect(slot);
}
}  // namespace detail

InstantiateScope::InstantiateScope() : previous_(currentScope) {
    currentScope = this;
}

InstantiateScope::~InstantiateScope() {
    currentScope = previous_;
}

// The new slot's object stays null until Bind or Object's copy constructor fills it in, so a
// reference redirected before then reads as destroyed until its target has been copied.
void InstantiateScope::Reserve(const Object& original) {
    auto slot = std::make_shared<ObjectSlot>();
    // The copy's id is taken from a throwaway object so ids stay unique and increasing.
    slot->instanceId = Object().GetInstanceID();
    reserved_[original.Slot().get()] = std::move(slot);
}

// Needed for game objects, which are built from a name rather than copied and so begin with a
// fresh slot of their own. That slot is released first, so nothing holding it still sees the copy
// as its object.
void InstantiateScope::Bind(Object& copy, const Object& original) {
    auto it = reserved_.find(original.Slot().get());
    if (it == reserved_.end()) {
        return;
    }
    copy.ReleaseSlot();
    copy.slot_ = it->second;
    copy.slot_->object = &copy;
}

std::shared_ptr<ObjectSlot> InstantiateScope::ReservedSlotFor(const Object& original) {
    if (currentScope == nullptr) {
        return nullptr;
    }
    auto it = currentScope->reserved_.find(original.Slot().get());
    return it != currentScope->reserved_.end() ? it->second : nullptr;
}

// Slots outside the copied hierarchy come back unchanged, so a copy goes on sharing outside
// targets with its original.
std::shared_ptr<ObjectSlot> InstantiateScope::Redirect(const std::shared_ptr<ObjectSlot>& slot) {
    if (currentScope == nullptr || !slot) {
        return slot;
    }
    auto it = currentScope->reserved_.find(slot.get());
    return it != currentScope->reserved_.end() ? it->second : slot;
}

Object* InstantiateObject(const Object& original, const Ref<Transform>& parent, bool worldPositionStays,
                          const std::optional<InstantiatePose>& pose) {
    const auto* originalComponent = dynamic_cast<const Component*>(&original);
    const auto* originalObject = dynamic_cast<const GameObject*>(&original);
    if (originalComponent != nullptr) {
        // A component brings its whole game object along; its own copy is looked up at the end.
        originalObject = originalComponent->gameObject().Get();
    }
    if (originalObject == nullptr) {
        throw ArgumentError("The object you want to instantiate is null or not a game object or component.",
                            "original");
    }
    auto& engine = Engine::Current();

    std::vector<const GameObject*> originals;
    CollectPreOrder(*originalObject, originals);

    std::vector<std::unique_ptr<GameObject>> copies;
    copies.reserve(originals.size());
    {
        // Every slot is reserved before the first copy, because a component may refer to an object
        // that comes later in the list. The block ends the scope before linking starts, so Refs
        // copied from then on keep their targets.
        InstantiateScope scope;
        for (const GameObject* object : originals) {
            scope.Reserve(*object);
            for (const auto& component : object->Components()) {
                scope.Reserve(*component);
            }
        }
        for (const GameObject* object : originals) {
            auto copy = std::unique_ptr<GameObject>(new GameObject(object->name(), nullptr));
            scope.Bind(*copy, *object);
            copy->SetLayer(object->layer());
            copy->SetTag(object->tag());
            // Set on the field directly; activation waits until the tree is complete.
            copy->activeSelf_ = object->activeSelf();
            for (const auto& component : object->Components()) {
                copy->AttachComponent(component->Clone());
            }
            copies.push_back(std::move(copy));
        }
    }
    copies.front()->SetName(originalObject->name() + "(Clone)");

    // Rebuild the hierarchy: each original's parent is found among the earlier (pre-order) originals.
    SceneData* scene = parent ? parent->gameObject()->OwningScene() : engine.activeScene().Data();
    if (scene == nullptr) {
        throw InvalidOperationError("There is no active scene to instantiate into");
    }
    // These pointers stay valid while ownership moves from copies into the children_ lists.
    std::vector<GameObject*> raw;
    raw.reserve(copies.size());
    for (auto& copy : copies) {
        raw.push_back(copy.get());
    }
    // Visits the last index down to 1, leaving out the root. For A with children B and D, and C
    // under B, the order is A, B, C, D: D finds A at 0 and C finds B at 1. A parent's index is
    // lower than its child's, so searching below i is enough.
    for (std::size_t i = copies.size(); i-- > 1;) {
        const GameObject* originalParent = originals[i]->Parent();
        std::size_t parentIndex = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (originals[j] == originalParent) {
                parentIndex = j;
            }
        }
        raw[i]->scene_ = scene;
        raw[i]->parent_ = raw[parentIndex];
    }
    // Children keep their original order.
    for (std::size_t i = 1; i < copies.size(); ++i) {
        // Going forward through the pre-order list appends siblings in their original order. Only
        // copies.front() still owns its object afterwards.
        raw[i]->parent_->children_.push_back(std::move(copies[i]));
    }
    GameObject* root = raw.front();
    // Attach takes no scene argument, so the scene is set beforehand.
    root->scene_ = scene;
    GameObject* parentObject = parent ? parent->gameObject().Get() : nullptr;
    const Transform& originalTransform = *originalObject->transform();
    root->Attach(std::move(copies.front()), parentObject, static_cast<std::size_t>(-1));

    Transform& rootTransform = *root->transform();
    // An explicit pose wins over worldPositionStays, and that flag matters only with a parent.
    // Scale is not touched in either branch.
    if (pose) {
        rootTransform.SetPosition(pose->position);
        rootTransform.SetRotation(pose->rotation);
    } else if (parentObject != nullptr && worldPositionStays) {
        rootTransform.SetPosition(originalTransform.position());
        rootTransform.SetRotation(originalTransform.rotation());
    }

    // Registration comes after linking and placing, and before activation, so activation code
    // meets a complete, positioned hierarchy.
    for (GameObject* object : raw) {
        for (const auto& component : object->Components()) {
            engine.RegisterComponent(*component);
        }
    }
    root->RefreshActiveInHierarchy();
    // A copy that is inactive itself or sits under an inactive parent is registered but not
    // activated here.
    if (root->activeInHierarchy()) {
        engine.OnHierarchyActivated(*root);
    }

    if (originalComponent != nullptr) {
        // The copy of the component sits at the same place in the copied hierarchy.
        for (std::size_t i = 0; i < originals.size(); ++i) {
            const auto& components = originals[i]->Components();
            for (std::size_t c = 0; c < components.size(); ++c) {
                if (components[c].get() == originalComponent) {
                    // Relies on components having been attached in their original order. The size
                    // test gives null if the copy holds fewer components by now.
                    return raw[i]->Components().size() > c ? raw[i]->Components()[c].get() : nullptr;
                }
            }
        }
        return nullptr;
    }
    return root;
}

// An object that is neither a component nor a game object is ignored, as is one already in the
// kept scene.
void DontDestroyOnLoad(const Object& object) {
    const auto* component = dynamic_cast<const Component*>(&object);
    GameObject* gameObject =
        component != nullptr ? component->gameObject().Get() : dynamic_cast<GameObject*>(const_cast<Object*>(&object));
    if (gameObject == nullptr) {
        return;
    }
    if (gameObject->Parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.",
                          gameObject);
        return;
    }
    SceneData& kept = Engine::Current().DontDestroyOnLoadScene();
    if (gameObject->OwningScene() == &kept) {
        return;
    }
    // The local owner holds the object between leaving its old place and being attached as a root;
    // its whole subtree changes scene in between.
    auto owned = gameObject->Detach();
    gameObject->SetSceneRecursive(&kept);
    gameObject->Attach(std::move(owned), nullptr, static_cast<std::size_t>(-1));
}

}  // namespace corvane::platform
