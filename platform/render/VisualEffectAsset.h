#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector4.h"

namespace corvane::platform {

enum class VFXValueType { Bool, Int, Float, Vector2, Vector3, Vector4 };

// A property a visual-effect graph exposes, with its default value (scalars in x).
struct VFXExposedPropertyInfo {
    std::string name;
    VFXValueType type = VFXValueType::Float;
    Vector4 defaultValue;
};

// A visual-effect graph: the properties it exposes and the events it knows.
class VisualEffectAsset : public Object {
public:
    VisualEffectAsset(std::string name, std::vector<VFXExposedPropertyInfo> properties)
        : Object(std::move(name)), properties_(std::move(properties)) {}

    static Ref<VisualEffectAsset> Create(std::string name, std::vector<VFXExposedPropertyInfo> properties = {}) {
        return Engine::Current().AdoptAsset(
            std::make_unique<VisualEffectAsset>(std::move(name), std::move(properties)));
    }

    // The exposed property with that id and type, or nullptr.
    const VFXExposedPropertyInfo* Find(int id, VFXValueType type) const;
    const std::vector<VFXExposedPropertyInfo>& properties() const { return properties_; }

private:
    std::vector<VFXExposedPropertyInfo> properties_;
};

}  // namespace corvane::platform
