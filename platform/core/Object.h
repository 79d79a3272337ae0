#pragma once

#include <memory>
#include <string>

namespace corvane::platform {

class Object;
struct RoutineState;
template <class T>
class Ref;

// The liveness record shared by an object and every reference to it. The object clears `object` when it is
// freed, so references detect destruction without touching freed memory.
struct ObjectSlot {
    Object* object = nullptr;
    int instanceId = 0;
    RoutineState* routines = nullptr;  // the first routine this object owns (the routine scheduler's)
};

// Base of everything the engine owns: game objects, components and assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    // Copying an object (Instantiate) gives it a new identity; while an instantiation is in progress the copy
    // takes the identity reserved for it, so references inside the copied hierarchy can be redirected.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    // A component's name is its game object's, as in the engine.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return slot_->instanceId; }

    // "name (Type)", as the engine describes an object in its log.
    virtual std::string ToString() const;
    // The unqualified class name of the dynamic type.
    std::string TypeName() const;

    // True between Destroy and the end of the frame that frees it.
    bool IsPendingDestroy() const { return pendingDestroy_; }
    // True from Destroy, or from the start of the destroy pass that frees it (a scene unload included), on: what
    // teardown code asks of a neighbour that goes in the same pass.
    bool IsBeingDestroyed() const { return pendingDestroy_ || destroying_; }

    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }

    // Marks the object for removal at the end of the frame (after `delaySeconds` of scaled time when given).
    static void Destroy(const Object* object, float delaySeconds = 0.0f);
    static void DestroyImmediate(const Object* object);
    // The same for references, so code inside a component can call Destroy(ref) as the engine's scripts do.
    template <class T>
    static void Destroy(const Ref<T>& object, float delaySeconds = 0.0f);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object);

private:
    friend class Engine;
    friend class InstantiateScope;
    // Called by the engine as the last step of freeing: references see the object as destroyed from here on.
    void ReleaseSlot();

    std::shared_ptr<ObjectSlot> slot_;
    std::string name_;
    bool pendingDestroy_ = false;
    bool destroying_ = false;  // inside the destroy pass that frees it
};

// Demangled class name without namespaces.
std::string ShortTypeName(const std::type_info& type);

}  // namespace corvane::platform
