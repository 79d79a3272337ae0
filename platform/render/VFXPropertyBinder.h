#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/VFXBinderBase.h"

namespace corvane::platform {

// Runs the binders on its object each frame, in the order they were enabled: every valid binder updates the
// visual effect beside it.
class VFXPropertyBinder : public Behaviour {
public:
    VFXPropertyBinder() = default;
    // Binders register themselves when the copy's components are enabled.
    VFXPropertyBinder(const VFXPropertyBinder& other) : Behaviour(other) {}

    // Adds a binder component of type T to this object.
    template <class T>
    Ref<T> AddPropertyBinder() {
        return gameObject()->template AddComponent<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetPropertyBinders() const {
        std::vector<Ref<T>> result;
        for (const auto& binder : binders_) {
            if (auto typed = RefCast<T>(binder)) {
                result.push_back(typed);
            }
        }
        return result;
    }
    std::size_t binderCount() const { return binders_.size(); }

    void Register(const Ref<VFXBinderBase>& binder);
    void Unregister(const VFXBinderBase& binder);
    void Update() override;

private:
    std::vector<Ref<VFXBinderBase>> binders_;
};

}  // namespace corvane::platform
