/*
 * Runs one activation as a fixed chain of steps, started by a true signal, and announces it
 * through a static event that the body visual subscribes to. The effect is bound before it is
 * shown, and binding relies on a body visual having been initialised already.
 */
#include "presentation/effects/ActivationSequence.h"

#include "foundation/materials/AnimatorHash.h"
#include "platform/core/Errors.h"
#include "player/exchanger/ExchangerActivator.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/PositionPropertyBinder.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<> ActivationSequence::Activated;

int ActivationSequence::TriggerHash() {
    return AnimatorHash<kTriggerName>();
}

void ActivationSequence::OnSignal(bool value) {
    if (value) {
        Activate();
    }
}

void ActivationSequence::Activate() {
    Achievement->Unlock();
    HiddenObject->SetActive(false);
    ExchangerActivator->EnableAfter(EnableDelay);
    Animator->SetTrigger(TriggerHash());
    // If this throws for want of a body visual, the steps above have already taken effect, but the
    // effect is not shown and Activated is not raised.
    BindEffect(Effect->GetComponent<VFXPropertyBinder>());
    Effect->gameObject()->SetActive(true);
    // Raised last, so listeners run when every step here is done.
    Activated.Raise();
}

void ActivationSequence::BindEffect(const Ref<VFXPropertyBinder>& binder) {
    const Ref<PositionPropertyBinder> source = binder->AddPropertyBinder<PositionPropertyBinder>();
    const Ref<PositionPropertyBinder> body = binder->AddPropertyBinder<PositionPropertyBinder>();
    source->Property = kSourceProperty;
    source->Target = transform();
    body->Property = kBodyProperty;
    const Ref<BodyStateVisual> current = BodyStateVisual::Current();
    if (!current) {
        throw NullReferenceError("There is no live body state visual to bind the activation effect to.");
    }
    body->Target = current->Anchor;
}

void ActivationSequence::PlayFirstSound() {
    FirstSound.Post(gameObject());
}

void ActivationSequence::PlaySecondSound() {
    SecondSound.Post(gameObject());
}

}  // namespace corvane
