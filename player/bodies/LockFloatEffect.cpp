/*
 * Passes a body's charge on to a shader float: Awake fetches the renderer's material and
 * subscribes, and each report then writes the property.
 */
#include "player/bodies/LockFloatEffect.h"

#include "foundation/materials/ShaderPropertyId.h"

namespace corvane {

using namespace corvane::platform;

int LockFloatEffect::ChargePropertyId() {
    return ShaderPropertyId<kChargeProperty>();
}

void LockFloatEffect::Reset() {
    effectRenderer = GetComponent<Renderer>();
    effectBody = GetComponent<LockableBody>();
}

void LockFloatEffect::Awake() {
    // Set before subscribing, so the handler finds a material on the first report.
    runtime_->effectMaterial = effectRenderer->material();
    chargeChanged_ = effectBody->ChargeChanged.Subscribe(this, &LockFloatEffect::OnChargeChanged);
}

void LockFloatEffect::OnChargeChanged(float charge) {
    runtime_->effectMaterial->SetFloat(ChargePropertyId(), charge);
}

}  // namespace corvane
