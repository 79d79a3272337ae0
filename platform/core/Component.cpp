/*
 * Connects a component to its owning game object and to the engine. Name, tag and transform are
 * read through the owner, while changes of the enabled flag go to the engine, which activates or
 * deactivates the component. Without an owner, the name falls back to the component's own and the
 * references come back empty.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace corvane::platform {

Component::Component() = default;

// A copy belongs to no object yet and has run no lifecycle; Instantiate attaches and activates it.
Component::Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

Component::~Component() {
    if (Engine::HasCurrent()) {
        Engine::Current().UnregisterComponent(*this);
    }
}

const std::string& Component::name() const {
    return owner_ != nullptr ? owner_->name() : Object::name();
}

// Once attached, this renames the whole game object, so its other components report the new name
// too.
void Component::SetName(std::string name) {
    if (owner_ != nullptr) {
        owner_->SetName(std::move(name));
    } else {
        Object::SetName(std::move(name));
    }
}

Ref<GameObject> Component::gameObject() const {
    return owner_ != nullptr ? Ref<GameObject>(owner_) : Ref<GameObject>();
}

Ref<Transform> Component::transform() const {
    return owner_ != nullptr ? owner_->transform() : Ref<Transform>();
}

const std::string& Component::tag() const {
    return gameObject()->tag();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject()->CompareTag(tag);
}

void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
void Component::OnCollisionEnter(Collision&) {}
void Component::OnCollisionExit(Collision&) {}

bool Component::IsActiveAndEnabledInternal() const {
    return owner_ != nullptr && owner_->activeInHierarchy() && IsEnabledSelf();
}

// The copy constructor carries the cloner over, so a copy can itself be cloned.
std::unique_ptr<Component> Component::Clone() const {
    if (cloner_ == nullptr) {
        throw NotSupportedError("Component " + TypeName() + " cannot be copied");
    }
    return cloner_(*this);
}

void Component::ChangeEnabled(bool enabled, bool& flag) {
    if (flag == enabled) {
        return;
    }
    // Stored before the engine is called, so IsEnabledSelf() already gives the new value during
    // activation. On an inactive or missing object, storing the flag is all that happens.
    flag = enabled;
    if (owner_ == nullptr || !owner_->activeInHierarchy() || !Engine::HasCurrent()) {
        return;
    }
    if (enabled) {
        Engine::Current().ActivateComponent(*this);
    } else {
        Engine::Current().DeactivateComponent(*this);
    }
}

}  // namespace corvane::platform
