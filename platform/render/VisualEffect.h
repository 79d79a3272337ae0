#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/ExposedProperty.h"
#include "platform/render/VFXEventAttribute.h"
#include "platform/render/VisualEffectAsset.h"

namespace corvane::platform {

// Plays a visual-effect graph. Has* tells whether the graph exposes a property of that type; values set are
// kept as overrides (also for properties the graph lacks, which it then ignores) and read back, else the
// graph's default. Play, Stop and sent events are recorded in order; output events raised by the graph (or by
// a test through RaiseOutputEvent) go to `outputEventReceived`.
class VisualEffect : public Behaviour {
public:
    VisualEffect() = default;
    VisualEffect(const VisualEffect& other);

    Ref<VisualEffectAsset> visualEffectAsset() const { return asset_; }
    void SetVisualEffectAsset(const Ref<VisualEffectAsset>& asset) { asset_ = asset; }

    bool HasBool(int id) const { return Has(id, VFXValueType::Bool); }
    bool GetBool(int id) const { return Get(id, VFXValueType::Bool).x != 0.0f; }
    void SetBool(int id, bool value) { Set(id, VFXValueType::Bool, Vector4(value ? 1.0f : 0.0f, 0, 0, 0)); }
    bool HasInt(int id) const { return Has(id, VFXValueType::Int); }
    int GetInt(int id) const { return static_cast<int>(Get(id, VFXValueType::Int).x); }
    void SetInt(int id, int value) { Set(id, VFXValueType::Int, Vector4(static_cast<float>(value), 0, 0, 0)); }
    bool HasFloat(int id) const { return Has(id, VFXValueType::Float); }
    float GetFloat(int id) const { return Get(id, VFXValueType::Float).x; }
    void SetFloat(int id, float value) { Set(id, VFXValueType::Float, Vector4(value, 0, 0, 0)); }
    bool HasVector2(int id) const { return Has(id, VFXValueType::Vector2); }
    Vector2 GetVector2(int id) const { return Vector2(Get(id, VFXValueType::Vector2)); }
    void SetVector2(int id, const Vector2& value) { Set(id, VFXValueType::Vector2, Vector4(value.x, value.y, 0, 0)); }
    bool HasVector3(int id) const { return Has(id, VFXValueType::Vector3); }
    Vector3 GetVector3(int id) const { return Get(id, VFXValueType::Vector3); }
    void SetVector3(int id, const Vector3& value) { Set(id, VFXValueType::Vector3, Vector4(value)); }
    bool HasVector4(int id) const { return Has(id, VFXValueType::Vector4); }
    Vector4 GetVector4(int id) const { return Get(id, VFXValueType::Vector4); }
    void SetVector4(int id, const Vector4& value) { Set(id, VFXValueType::Vector4, value); }
    // By name: the id is the shader property id of the name.
    bool HasFloat(const std::string& name) const { return HasFloat(Shader::PropertyToID(name)); }
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    bool HasVector3(const std::string& name) const { return HasVector3(Shader::PropertyToID(name)); }
    Vector3 GetVector3(const std::string& name) const { return GetVector3(Shader::PropertyToID(name)); }
    void SetVector3(const std::string& name, const Vector3& value) { SetVector3(Shader::PropertyToID(name), value); }
    bool HasBool(const std::string& name) const { return HasBool(Shader::PropertyToID(name)); }
    bool GetBool(const std::string& name) const { return GetBool(Shader::PropertyToID(name)); }
    void SetBool(const std::string& name, bool value) { SetBool(Shader::PropertyToID(name), value); }
    // Drops an override: the property reads as the graph's default again.
    void ResetOverride(int id);

    void Play();
    void Stop();
    void Reinit();
    void SendEvent(const std::string& eventName);
    bool isPlaying() const { return playing_; }
    // "Play", "Stop", "Reinit" and sent event names, in order.
    const std::vector<std::string>& history() const { return history_; }

    Event<const VFXOutputEventArgs&>& outputEventReceived() { return outputEventReceived_; }
    void RaiseOutputEvent(const std::string& eventName, const VFXEventAttribute& attributes = {});

    void OnEnable() override;
    void OnDisable() override;

private:
    bool Has(int id, VFXValueType type) const;
    Vector4 Get(int id, VFXValueType type) const;
    void Set(int id, VFXValueType, const Vector4& value) { overrides_[id] = value; }

    Ref<VisualEffectAsset> asset_;
    std::unordered_map<int, Vector4> overrides_;
    std::vector<std::string> history_;
    bool playing_ = false;
    Event<const VFXOutputEventArgs&> outputEventReceived_;
};

}  // namespace corvane::platform
