#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "foundation/materials/MaterialPropertyAccessor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace corvane {

// Exposes one shader property of one renderer as a plain value for whatever drives it (a scene event, a
// tween). The accessor is made on first use from the configuration as it is then, and kept.
template <class TAccessor, class TValue>
requires std::derived_from<TAccessor, MaterialPropertyAccessor<TValue>> &&
    std::constructible_from<TAccessor, platform::Ref<platform::Renderer>, std::string>
class MaterialPropertyBinding : public platform::Behaviour {
public:
    platform::Ref<platform::Renderer> renderer;
    // The shader property's name.
    std::string propertyName;

    MaterialPropertyBinding() = default;
    // A copy is configured like the original and makes its own accessor, for its own renderer.
    MaterialPropertyBinding(const MaterialPropertyBinding& other)
        : Behaviour(other), renderer(other.renderer), propertyName(other.propertyName) {}

    TValue Value() { return EnsureAccessor().Get(); }
    void SetValue(const TValue& value) { EnsureAccessor().Set(value); }

private:
    TAccessor& EnsureAccessor() {
        if (!accessor_) {
            accessor_ = std::make_unique<TAccessor>(renderer, propertyName);
        }
        return *accessor_;
    }

    std::unique_ptr<TAccessor> accessor_;
};

}  // namespace corvane
