#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace corvane::platform {

enum class ShaderPropertyType { Color, Vector, Float, Range, Texture, Int };

// A property a shader declares, with the value a material reads before anything was set.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;
};

// A shader asset: a name and the properties it declares. Nothing is compiled or drawn.
class Shader : public Object {
public:
    Shader(std::string name, std::vector<ShaderProperty> properties);

    // Creates a shader owned by the engine.
    static Ref<Shader> Create(std::string name, std::vector<ShaderProperty> properties = {});

    // Ids are the same for a name for the life of the process, so classes may compute them once.
    static int PropertyToID(std::string_view name);
    // The name an id was made from (empty for an unknown id); for logs and tests.
    static std::string PropertyName(int id);

    const ShaderProperty* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
    int GetPropertyCount() const { return static_cast<int>(properties_.size()); }

    // Values every shader sees, reset with each new engine.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static void SetGlobalInt(int id, int value) { SetGlobalFloat(id, static_cast<float>(value)); }
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
    static int GetGlobalInt(int id) { return static_cast<int>(GetGlobalFloat(id)); }
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static void SetGlobalColor(int id, const Color& value) { SetGlobalVector(id, value); }
    static void SetGlobalColor(std::string_view name, const Color& value) { SetGlobalVector(name, value); }
    static Color GetGlobalColor(int id) { return GetGlobalVector(id); }
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

private:
    std::vector<ShaderProperty> properties_;
    std::vector<int> ids_;
};

}  // namespace corvane::platform
