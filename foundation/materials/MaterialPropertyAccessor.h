#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace corvane {

// Reads and writes one shader property of one renderer's own material instance. The property id and the
// material are fetched on first use and kept; the material is fetched again only once it was destroyed, so
// changing the renderer's materials while the cached one lives has no effect.
template <class T>
class MaterialPropertyAccessor {
public:
    MaterialPropertyAccessor(platform::Ref<platform::Renderer> renderer, std::string propertyName)
        : renderer_(std::move(renderer)), propertyName_(std::move(propertyName)) {}
    virtual ~MaterialPropertyAccessor() = default;
    MaterialPropertyAccessor(const MaterialPropertyAccessor&) = delete;
    MaterialPropertyAccessor& operator=(const MaterialPropertyAccessor&) = delete;

    virtual void Set(const T& value) = 0;
    virtual T Get() = 0;

    // The name is read once.
    int PropertyId() {
        if (propertyId_ == kUnset) {
            propertyId_ = platform::Shader::PropertyToID(propertyName_);
        }
        return propertyId_;
    }

    // The renderer's private copy at the material index, so renderers sharing the asset are unaffected. A
    // missing renderer is a null reference (a destroyed one a missing reference); an index outside its
    // materials is out of range.
    platform::Ref<platform::Material> Material() {
        if (material_) {
            return material_;
        }
        const std::vector<platform::Ref<platform::Material>> materials = renderer_->materials();
        if (materialIndex_ < 0 || static_cast<std::size_t>(materialIndex_) >= materials.size()) {
            throw platform::IndexOutOfRangeError("Index was outside the bounds of the array.");
        }
        material_ = materials[static_cast<std::size_t>(materialIndex_)];
        return material_;
    }

private:
    static constexpr int kUnset = -1;

    int propertyId_ = kUnset;
    platform::Ref<platform::Material> material_;
    platform::Ref<platform::Renderer> renderer_;
    int materialIndex_ = 0;
    std::string propertyName_;
};

}  // namespace corvane
