#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace corvane::platform {

// A material asset: a shader and the values set for its properties. Colours and vectors share storage (a
// colour reads back as a vector and the other way round); integers are kept as floats, as the engine does.
// A property never set reads as the shader's default, or zero when the shader does not declare it.
class Material : public Object {
public:
    explicit Material(Ref<Shader> shader);
    // A copy of `source`: shader, values and keywords.
    Material(const Material& source) = default;

    // `new Material(shader)` and `new Material(source)`: the engine owns the result until it is destroyed.
    static Ref<Material> Create(const Ref<Shader>& shader);
    static Ref<Material> Create(const Ref<Material>& source);

    Ref<Shader> shader() const { return shader_; }
    void SetShader(const Ref<Shader>& shader) { shader_ = shader; }

    // Whether the material's shader declares the property.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }

    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }

    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetVector(int id, const Vector4& value) { vectors_[id] = value; }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }

    Color GetColor(int id) const { return GetVector(id); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetColor(int id, const Color& value) { SetVector(id, value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }

    Ref<Texture> GetTexture(int id) const;
    Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    void SetTexture(int id, const Ref<Texture>& texture) { textures_[id] = texture; }
    void SetTexture(std::string_view name, const Ref<Texture>& texture) {
        SetTexture(Shader::PropertyToID(name), texture);
    }

    // The main colour ("_Color").
    Color color() const { return GetColor(MainColorId()); }
    void SetColor(const Color& value) { SetColor(MainColorId(), value); }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Takes every value and keyword of `source`, keeping this material's shader.
    void CopyPropertiesFromMaterial(const Material& source);

private:
    static int MainColorId();
    Vector4 DefaultValue(int id) const;

    Ref<Shader> shader_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Vector4> vectors_;
    std::unordered_map<int, Ref<Texture>> textures_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace corvane::platform
