/*
 * Searches a graph's properties in list order, so the first match wins; the returned pointer
 * refers into the asset and must not outlive it.
 */
#include "platform/render/VisualEffectAsset.h"

#include "platform/render/Shader.h"

namespace corvane::platform {

const VFXExposedPropertyInfo* VisualEffectAsset::Find(int id, VFXValueType type) const {
    for (const auto& property : properties_) {
        if (property.type == type && Shader::PropertyToID(property.name) == id) {
            return &property;
        }
    }
    return nullptr;
}

}  // namespace corvane::platform
