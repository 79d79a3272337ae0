#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

class GameObject;
class Transform;
class Collider;
class Collision;

// Base of everything attached to a game object. The engine calls the lifecycle methods below from its frame
// loop (see Engine); each is caught at the boundary, so an exception ends only that call.
class Component : public Object {
public:
    Component();
    Component(const Component& other);
    ~Component() override;

    const std::string& name() const override;
    void SetName(std::string name) override;

    Ref<GameObject> gameObject() const;
    Ref<Transform> transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Lookups forwarded to the owning game object.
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

    // The engine's callbacks. Update, LateUpdate and FixedUpdate run only while the component is enabled and
    // its object active in the hierarchy; trigger and collision callbacks reach disabled components too.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the per-frame callbacks take the component off that list: a class that does not
    // override one costs nothing per frame. Never call them from an override.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnCollisionEnter(Collision& collision);
    virtual void OnCollisionExit(Collision& collision);

    // Whether the component counts as enabled for its own part (Behaviour and colliders have a flag).
    virtual bool IsEnabledSelf() const { return true; }
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabledInternal() const;

    // Copies this component for Instantiate; set by AddComponent for the concrete type.
    std::unique_ptr<Component> Clone() const;

protected:
    // The owning object as a plain pointer (null until it is attached), for the engine's per-frame paths that
    // must not pay for a reference.
    GameObject* OwnerObject() const { return owner_; }
    // For components with an enabled flag: runs OnEnable/OnDisable as the engine does when the flag changes.
    void ChangeEnabled(bool enabled, bool& flag);

private:
    friend class GameObject;
    friend class Engine;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

    friend class DispatchList;
    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    std::array<std::size_t, 4> dispatchIndex_ = {kNotListed, kNotListed, kNotListed, kNotListed};
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool started_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
};

}  // namespace corvane::platform

// The template bodies above need GameObject; they are defined at the end of GameObject.h.
#include "platform/core/GameObject.h"
