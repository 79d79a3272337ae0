/*
 * Holds an effect's property values, playing flag and event record. Reads try the overrides first
 * and then the asset's default, while Has asks the asset alone, so a value can be read back
 * although Has is false.
 */
#include "platform/render/VisualEffect.h"

namespace corvane::platform {

// A copy starts with an empty history, not playing and without the original's output event
// subscribers.
VisualEffect::VisualEffect(const VisualEffect& other)
    : Behaviour(other), asset_(other.asset_), overrides_(other.overrides_) {}

bool VisualEffect::Has(int id, VFXValueType type) const {
    return asset_ && asset_->Find(id, type) != nullptr;
}

// Overrides are keyed by id alone and the type matters just for the default: after SetFloat(id,
// 2.5f), GetInt(id) gives 2.
Vector4 VisualEffect::Get(int id, VFXValueType type) const {
    auto it = overrides_.find(id);
    if (it != overrides_.end()) {
        return it->second;
    }
    const auto* property = asset_ ? asset_->Find(id, type) : nullptr;
    return property != nullptr ? property->defaultValue : Vector4::zero();
}

void VisualEffect::ResetOverride(int id) {
    overrides_.erase(id);
}

void VisualEffect::Play() {
    playing_ = true;
    history_.emplace_back("Play");
}

void VisualEffect::Stop() {
    playing_ = false;
    history_.emplace_back("Stop");
}

void VisualEffect::Reinit() {
    history_.emplace_back("Reinit");
}

void VisualEffect::SendEvent(const std::string& eventName) {
    history_.push_back(eventName);
}

void VisualEffect::RaiseOutputEvent(const std::string& eventName, const VFXEventAttribute& attributes) {
    // Listeners compare ids, so the name is converted once here.
    VFXOutputEventArgs args{Shader::PropertyToID(eventName), attributes};
    outputEventReceived_.Raise(args);
}

// A graph plays from the moment its component is enabled, and stops with it.
void VisualEffect::OnEnable() {
    // Sets the flag without a history entry, unlike Play.
    playing_ = true;
}

void VisualEffect::OnDisable() {
    playing_ = false;
}

}  // namespace corvane::platform
