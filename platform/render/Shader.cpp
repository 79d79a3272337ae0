/*
 * Turns property names into small integer ids, and uses those ids to find a shader's declared
 * properties and the engine's global values. The name registry is one table for the whole process,
 * guarded by a mutex. Global floats, vectors and keywords sit in a service of the current engine,
 * so an id outlives an engine while a value does not.
 */
#include "platform/render/Shader.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/render/ShaderGlobals.h"

namespace corvane::platform {

namespace {

// The name of an id is names[id - 1], so both containers must grow together under the mutex.
struct PropertyIds {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}

ShaderGlobals& Globals() {
    return Engine::Current().Service<ShaderGlobals>();
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : Object(std::move(name)), properties_(std::move(properties)) {
    // Kept parallel to properties_: FindProperty uses an index found in one to read the other.
    ids_.reserve(properties_.size());
    for (const auto& property : properties_) {
        ids_.push_back(PropertyToID(property.name));
    }
}

Ref<Shader> Shader::Create(std::string name, std::vector<ShaderProperty> properties) {
    return Engine::Current().AdoptAsset(std::make_unique<Shader>(std::move(name), std::move(properties)));
}

int Shader::PropertyToID(std::string_view name) {
    auto& registry = Ids();
    std::lock_guard lock(registry.mutex);
    // The new id is the name count plus one, so the first name gets 1 and the second 2; a known
    // name keeps its id.
    auto [it, added] = registry.ids.try_emplace(std::string(name), static_cast<int>(registry.names.size()) + 1);
    if (added) {
        registry.names.emplace_back(name);
    }
    return it->second;
}

std::string Shader::PropertyName(int id) {
    auto& registry = Ids();
    std::lock_guard lock(registry.mutex);
    if (id < 1 || static_cast<std::size_t>(id) > registry.names.size()) {
        return {};
    }
    return registry.names[static_cast<std::size_t>(id) - 1];
}

// If a name was declared twice, the first declaration wins.
const ShaderProperty* Shader::FindProperty(int id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        if (ids_[i] == id) {
            return &properties_[i];
        }
    }
    return nullptr;
}

void Shader::SetGlobalFloat(int id, float value) {
    Globals().floats[id] = value;
}

float Shader::GetGlobalFloat(int id) {
    // Uses find rather than [], so reading an unset id adds no entry.
    const auto& floats = Globals().floats;
    auto it = floats.find(id);
    return it != floats.end() ? it->second : 0.0f;
}

void Shader::SetGlobalVector(int id, const Vector4& value) {
    Globals().vectors[id] = value;
}

Vector4 Shader::GetGlobalVector(int id) {
    const auto& vectors = Globals().vectors;
    auto it = vectors.find(id);
    return it != vectors.end() ? it->second : Vector4::zero();
}

void Shader::EnableKeyword(const std::string& keyword) {
    Globals().keywords.insert(keyword);
}

void Shader::DisableKeyword(const std::string& keyword) {
    Globals().keywords.erase(keyword);
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    return Globals().keywords.count(keyword) != 0;
}

}  // namespace corvane::platform
