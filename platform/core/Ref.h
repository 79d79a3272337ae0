#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace corvane::platform {

namespace detail {
// While an instantiation copies components, references into the copied hierarchy are redirected to the copy.
std::shared_ptr<ObjectSlot> RedirectForInstantiate(const std::shared_ptr<ObjectSlot>& slot);
}  // namespace detail

// A handle to an engine object (or to an interface that an engine object implements). It follows the engine's
// null rule: an empty or destroyed reference tests false and equals nullptr; `->` throws NullReferenceError
// on an empty one and MissingReferenceError on a destroyed one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    // From a live object that derives from Object (or implements T through a class that does).
    Ref(T* target) {  // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            const Object* object = ToObject(target);
            if (object == nullptr) {
                throw InvalidCastError("Ref target is not an engine object");
            }
            slot_ = object->Slot();
            cached_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

    Ref(const Ref& other) : slot_(detail::RedirectForInstantiate(other.slot_)) {
        cached_ = slot_ == other.slot_ ? other.cached_ : nullptr;
    }
    Ref(Ref&& other) noexcept = default;
    Ref& operator=(const Ref& other) = default;
    Ref& operator=(Ref&& other) noexcept = default;

    // Implicit upcast.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : slot_(detail::RedirectForInstantiate(other.Slot())) {  // NOLINT
        if (slot_ == other.Slot()) {
            cached_ = other.Peek();
        }
    }

    // Builds a reference from a slot; the target is found by a checked cast when first read.
    static Ref FromSlot(const std::shared_ptr<ObjectSlot>& slot) {
        Ref ref;
        ref.slot_ = slot;
        return ref;
    }

    // The target, or nullptr when empty, destroyed, or not a T.
    T* Get() const {
        if (!slot_ || slot_->object == nullptr) {
            return nullptr;
        }
        if (cached_ == nullptr) {
            cached_ = dynamic_cast<T*>(slot_->object);
        }
        return cached_;
    }
    // The cached target without a liveness test; only for conversions between references.
    T* Peek() const { return cached_; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return !slot_; }
    bool IsDestroyed() const { return slot_ && slot_->object == nullptr; }

    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }
    Object* GetObject() const { return slot_ ? slot_->object : nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) {
        const bool aLive = static_cast<bool>(a);
        const bool bLive = static_cast<bool>(b);
        if (!aLive || !bLive) {
            return aLive == bLive;
        }
        return a.slot_ == b.slot_;
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    static const Object* ToObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    T& Checked() const {
        T* target = Get();
        if (target == nullptr) {
            if (!slot_) {
                throw NullReferenceError("Object reference not set to an instance of an object.");
            }
            if (slot_->object == nullptr) {
                throw MissingReferenceError("The object of type '" + ShortTypeName(typeid(T)) +
                                            "' has been destroyed but you are still trying to access it.");
            }
            throw InvalidCastError("The referenced object is not a " + ShortTypeName(typeid(T)));
        }
        return *target;
    }

    std::shared_ptr<ObjectSlot> slot_;
    mutable T* cached_ = nullptr;
};

// Checked down- or cross-cast; empty when the target is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    if (ref.Get() == nullptr || dynamic_cast<T*>(ref.GetObject()) == nullptr) {
        return Ref<T>();
    }
    return Ref<T>::FromSlot(ref.Slot());
}

template <class T>
void Object::Destroy(const Ref<T>& object, float delaySeconds) {
    Destroy(object.GetObject(), delaySeconds);
}

template <class T>
void Object::DestroyImmediate(const Ref<T>& object) {
    DestroyImmediate(object.GetObject());
}

// The engine's "is this a live object" test for plain pointers to interfaces that objects may implement.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace corvane::platform

template <class T>
struct std::hash<corvane::platform::Ref<T>> {
    std::size_t operator()(const corvane::platform::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Slot().get());
    }
};
