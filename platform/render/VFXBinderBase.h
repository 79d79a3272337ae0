#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/VisualEffect.h"

namespace corvane::platform {

class VFXPropertyBinder;

// Base of the binders that copy scene values into a visual effect's properties. A binder is a component beside
// a VFXPropertyBinder; it takes part while it is enabled on an active object.
class VFXBinderBase : public Behaviour {
public:
    VFXBinderBase() = default;
    VFXBinderBase(const VFXBinderBase& other) = default;

    // Whether the binder can write to `component` now (its target is live, the property exists).
    virtual bool IsValid(VisualEffect& component) = 0;
    // Writes the bound value; called once a frame while valid.
    virtual void UpdateBinding(VisualEffect& component) = 0;
    std::string ToString() const override { return "Binder"; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvane::platform
