#pragma once

#include <concepts>
#include <memory>
#include <string>

#include "foundation/materials/MaterialPropertyAccessor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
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

    TValue Value() { return EnsureAccessor().Get(); }
    void SetValue(const TValue& value) { EnsureAccessor().Set(value); }

private:
    TAccessor& EnsureAccessor() {
        if (!runtime_->accessor) {
            runtime_->accessor = std::make_unique<TAccessor>(renderer, propertyName);
        }
        return *runtime_->accessor;
    }

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::unique_ptr<TAccessor> accessor{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
