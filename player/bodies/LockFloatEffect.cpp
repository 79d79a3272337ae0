#include "player/bodies/LockFloatEffect.h"

#include "platform/render/Shader.h"

namespace corvane {

using namespace corvane::platform;

int LockFloatEffect::ChargePropertyId() {
    static const int id = Shader::PropertyToID(kChargeProperty);
    return id;
}

void LockFloatEffect::Reset() {
    effectRenderer = GetComponent<Renderer>();
    effectBody = GetComponent<LockableBody>();
}

void LockFloatEffect::Awake() {
    runtime_->effectMaterial = effectRenderer->material();
    chargeChanged_ = effectBody->ChargeChanged.Subscribe(this, &LockFloatEffect::OnChargeChanged);
}

void LockFloatEffect::OnChargeChanged(float charge) {
    runtime_->effectMaterial->SetFloat(ChargePropertyId(), charge);
}

}  // namespace corvane
