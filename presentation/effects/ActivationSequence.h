#pragma once

#include "foundation/store/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/render/VFXPropertyBinder.h"
#include "platform/render/VisualEffect.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

class ExchangerActivator;

// The level's one activation moment: on a true signal it unlocks the achievement, hides an object, has the
// player's exchange tool re-enabled after a delay, fires the animator trigger, binds the effect to itself and
// to the player's body visual, shows the effect and raises Activated. Every true signal runs it all again.
class ActivationSequence : public platform::Behaviour {
public:
    static constexpr const char* kTriggerName = "Activate";
    static constexpr const char* kSourceProperty = "ActivationSource";
    static constexpr const char* kBodyProperty = "BodyAnchor";

    static int TriggerHash();
    // Raised at the end of every activation.
    static platform::StaticEvent<> Activated;

    ActivationSequence() = default;
    ActivationSequence(const ActivationSequence& other) = default;

    platform::Ref<platform::GameObject> HiddenObject;
    platform::Ref<corvane::ExchangerActivator> ExchangerActivator;
    platform::Ref<platform::Animator> Animator;
    // Its object carries the property-binder component.
    platform::Ref<platform::VisualEffect> Effect;
    float EnableDelay = 10.0f;
    platform::SoundEvent FirstSound;
    platform::SoundEvent SecondSound;
    platform::Ref<corvane::Achievement> Achievement;

    // True runs the activation; false does nothing.
    void OnSignal(bool value);
    // Every field is required: a missing one is a null-reference error at its step, after the steps before it.
    void Activate();
    // Adds two position binders: this sequence and the current body visual's anchor (a null-reference error
    // without a live current visual, after both were added).
    void BindEffect(const platform::Ref<platform::VFXPropertyBinder>& binder);
    void PlayFirstSound();
    void PlaySecondSound();
};

}  // namespace corvane
