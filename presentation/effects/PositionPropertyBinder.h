#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/ExposedProperty.h"
#include "platform/render/VFXBinderBase.h"
#include "platform/render/VisualEffect.h"

namespace corvane {

// Writes a transform's world position into a three-component property of the visual effect beside it, once a
// frame while the target lives and the effect has the property.
class PositionPropertyBinder : public platform::VFXBinderBase {
public:
    static constexpr const char* kDefaultProperty = "Position";
    static constexpr const char* kDescriptionFormat = "Position : '{0}' -> {1}";
    static constexpr const char* kNoTarget = "(null)";

    PositionPropertyBinder() = default;
    PositionPropertyBinder(const PositionPropertyBinder& other) = default;

    platform::ExposedProperty Property = kDefaultProperty;
    platform::Ref<platform::Transform> Target;

    bool IsValid(platform::VisualEffect& component) override;
    void UpdateBinding(platform::VisualEffect& component) override;
    std::string ToString() const override;
};

}  // namespace corvane
