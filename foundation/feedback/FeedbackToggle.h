#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// The on/off feedback of a level object: an animator bool (and triggers), particles, a target object shown or
// hidden and an on or off sound on this object. It keeps no state of its own; every call repeats all its steps,
// sound included, in the order written. A missing animator, target or sound fails at its step, after the steps
// before it; missing particles are skipped.
class FeedbackToggle : public platform::Behaviour {
public:
    static constexpr const char* kOnParameter = "IsOn";
    static constexpr const char* kOnTrigger = "TurnOn";
    static constexpr const char* kOffTrigger = "TurnOff";

    // Start on (with the on trigger) and ignore Set.
    bool StayOn = true;
    platform::Ref<platform::Animator> Animator;
    platform::Ref<platform::ParticleSystem> Particles;
    platform::Ref<platform::GameObject> Target;
    platform::SoundEvent OnEvent;
    platform::SoundEvent OffEvent;

    // Ignored while StayOn.
    void Set(bool on);
    void SetUnguarded(bool on);
    void TurnOn();
    // Live particles finish.
    void TurnOff();
    // Leaves the particles as they are.
    void TurnOnWithTrigger();
    // Clears the particles at once.
    void TurnOffWithTrigger();
    void PlayOffSound();
    // On with the on trigger when StayOn, else off with the off trigger.
    void ApplyInitial();

    void Start() override { ApplyInitial(); }

private:
    void StopParticles(platform::ParticleSystemStopBehavior behavior);
};

}  // namespace corvane
