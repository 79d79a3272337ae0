/*
 * Creates materials and looks up their property values. Getters search the values set on this
 * material first; numeric ones then fall back through DefaultValue to the shader's declared
 * default. Both Create overloads refuse a null argument and hand the new object to the current
 * engine.
 */
#include "platform/render/Material.h"

#include <memory>

#include "platform/core/Engine.h"

namespace corvane::platform {

// The Object base is initialised before shader_, so the name is read before the parameter is moved
// from.
Material::Material(Ref<Shader> shader) : Object(shader ? shader->name() : std::string()), shader_(std::move(shader)) {}

Ref<Material> Material::Create(const Ref<Shader>& shader) {
    if (!shader) {
        throw ArgumentNullError("shader");
    }
    return Engine::Current().AdoptAsset(std::make_unique<Material>(shader));
}

Ref<Material> Material::Create(const Ref<Material>& source) {
    if (!source) {
        throw ArgumentNullError("source");
    }
    return Engine::Current().AdoptAsset(std::make_unique<Material>(*source));
}

bool Material::HasProperty(int id) const {
    return shader_ && shader_->HasProperty(id);
}

Vector4 Material::DefaultValue(int id) const {
    if (shader_) {
        if (const ShaderProperty* property = shader_->FindProperty(id)) {
            return property->defaultValue;
        }
    }
    return Vector4::zero();
}

float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    // Only x of the default counts: (0.5, 0, 0, 1) reads as 0.5.
    return it != floats_.end() ? it->second : DefaultValue(id).x;
}

Vector4 Material::GetVector(int id) const {
    auto it = vectors_.find(id);
    return it != vectors_.end() ? it->second : DefaultValue(id);
}

Ref<Texture> Material::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it != textures_.end() ? it->second : Ref<Texture>();
}

void Material::CopyPropertiesFromMaterial(const Material& source) {
    // Whole maps are replaced, so a value set here but not in `source` goes back to its default.
    floats_ = source.floats_;
    vectors_ = source.vectors_;
    textures_ = source.textures_;
    keywords_ = source.keywords_;
    renderQueue_ = source.renderQueue_;
}

int Material::MainColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

}  // namespace corvane::platform
