/*
 * Drives one visual effect along two separate paths. Show and Hide switch the object and a
 * material float, while changes of StateSource fade a float of the effect itself through a tween.
 * Awake fetches the material and the effect that these paths write to, and subscribes last, so
 * that a state change finds the effect in place. Showing or hiding does not start a fade, and a
 * fade does not check whether the object is shown.
 */
#include "presentation/effects/VfxStateVisual.h"

#include "foundation/materials/ShaderPropertyId.h"
#include "platform/core/Debug.h"
#include "platform/render/Shader.h"
#include "platform/render/VFXPropertyBinder.h"
#include "platform/tween/Tweens.h"
#include "presentation/effects/PositionPropertyBinder.h"

namespace corvane {

using namespace corvane::platform;

int VfxStateVisual::ShownPropertyId() {
    return ShaderPropertyId<kShownProperty>();
}

int VfxStateVisual::ReadyPropertyId() {
    return ShaderPropertyId<kReadyProperty>();
}

float VfxStateVisual::EffectValue() const {
    return runtime_->effect->GetFloat(Shader::PropertyToID(kEffectValueProperty));
}

void VfxStateVisual::SetEffectValue(float value) {
    runtime_->effect->SetFloat(Shader::PropertyToID(kEffectValueProperty), value);
}

void VfxStateVisual::Show(const Ref<Transform>& target) {
    VfxObject->SetActive(true);
    BindPositionBinders(target);
    runtime_->material->SetFloat(ShownPropertyId(), 1.0f);
}

void VfxStateVisual::Hide() {
    VfxObject->SetActive(false);
    runtime_->material->SetFloat(ShownPropertyId(), 0.0f);
}

// The source end of the effect follows this component's own transform, and the target end follows
// the transform passed in.
void VfxStateVisual::BindPositionBinders(const Ref<Transform>& target) {
    const Ref<VFXPropertyBinder> binders = VfxObject->GetComponent<VFXPropertyBinder>();
    const Ref<PositionPropertyBinder> source = binders->AddPropertyBinder<PositionPropertyBinder>();
    source->Property = kSourceBinderProperty;
    source->Target = transform();
    const Ref<PositionPropertyBinder> destination = binders->AddPropertyBinder<PositionPropertyBinder>();
    destination->Property = kTargetBinderProperty;
    destination->Target = target;
}

void VfxStateVisual::OnStateChanged() {
    // The flag is read at the time of the call, so its current value picks the fade.
    if (StateSource->Value()) {
        TurnOn();
    } else {
        TurnOff();
    }
}

void VfxStateVisual::TurnOn() {
    // The getter supplies the start, so the fade to 0 begins at whatever value the effect has now.
    runtime_->stateTween = Tweens::To([this] { return EffectValue(); }, [this](float value) { SetEffectValue(value); },
                                      0.0f, kFadeDuration)
                               .SetTarget(runtime_->effect);
    Debug::Log(StateSource->ToString() + kTurnedOnText, this);
}

void VfxStateVisual::TurnOff() {
    // Unlike TurnOn, this fade starts from a fixed 0. A hold of 0.1 and a fade of 0.1 bring the
    // value to 1 about 0.2 after the change.
    runtime_->stateTween = Tweens::To([this] { return EffectValue(); }, [this](float value) { SetEffectValue(value); },
                                      1.0f, kFadeDuration)
                               .From(0.0f, true)
                               .SetDelay(kOffDelay)
                               .SetTarget(runtime_->effect);
    Debug::Log(StateSource->ToString() + kTurnedOffText, this);
}

void VfxStateVisual::Awake() {
    runtime_->material = VfxRenderer->material();
    runtime_->material->SetFloat(ReadyPropertyId(), 1.0f);
    runtime_->effect = VfxObject->GetComponent<VisualEffect>();
    stateChanged_ = StateSource->Changed.Subscribe(this, &VfxStateVisual::OnStateChanged);
}

}  // namespace corvane
