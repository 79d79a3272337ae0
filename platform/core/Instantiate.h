#pragma once

#include <optional>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

class Transform;

// Active while Instantiate copies a hierarchy: every object of the original has a reserved identity for its
// copy, and references to originals made during the copy are redirected to those identities.
class InstantiateScope {
public:
    InstantiateScope();
    ~InstantiateScope();
    InstantiateScope(const InstantiateScope&) = delete;
    InstantiateScope& operator=(const InstantiateScope&) = delete;

    void Reserve(const Object& original);
    // Gives `copy` the identity reserved for `original`.
    void Bind(Object& copy, const Object& original);

    static std::shared_ptr<ObjectSlot> ReservedSlotFor(const Object& original);
    static std::shared_ptr<ObjectSlot> Redirect(const std::shared_ptr<ObjectSlot>& slot);

private:
    std::unordered_map<const ObjectSlot*, std::shared_ptr<ObjectSlot>> reserved_;
    InstantiateScope* previous_;
};

struct InstantiatePose {
    Vector3 position;
    Quaternion rotation;
};

// Copies a game object (or the object of a component) with its children and components, places the copy
// under `parent` (or at the root of the active scene) and runs Awake/OnEnable for it when it is active.
// Returns the copy of `original` itself.
Object* InstantiateObject(const Object& original, const Ref<Transform>& parent, bool worldPositionStays,
                          const std::optional<InstantiatePose>& pose);

template <class T>
Ref<T> Instantiate(const Ref<T>& original) {
    return Ref<T>(dynamic_cast<T*>(InstantiateObject(*original, Ref<Transform>(), false, std::nullopt)));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent, bool worldPositionStays = false) {
    return Ref<T>(dynamic_cast<T*>(InstantiateObject(*original, parent, worldPositionStays, std::nullopt)));
}
template <class T>
Ref<T> Instantiate(const Ref<T>& original, const Vector3& position, const Quaternion& rotation,
                   const Ref<Transform>& parent = Ref<Transform>()) {
    return Ref<T>(dynamic_cast<T*>(InstantiateObject(*original, parent, true, InstantiatePose{position, rotation})));
}

// Moves a root object (or the root of a component's object) to the scene of objects kept across loads.
void DontDestroyOnLoad(const Object& object);
template <class T>
void DontDestroyOnLoad(const Ref<T>& object) {
    DontDestroyOnLoad(*object);
}

template <class T>
void Destroy(const Ref<T>& object, float delaySeconds = 0.0f) {
    Object::Destroy(object.GetObject(), delaySeconds);
}
template <class T>
void DestroyImmediate(const Ref<T>& object) {
    Object::DestroyImmediate(object.GetObject());
}

}  // namespace corvane::platform
