/*
 * Switches a level object's feedback on or off. Set drops the request while StayOn holds;
 * otherwise SetUnguarded picks TurnOn or TurnOff. ApplyInitial, run from Start, picks the trigger
 * variants instead.
 */
#include "foundation/feedback/FeedbackToggle.h"

namespace corvane {

using namespace corvane::platform;

void FeedbackToggle::Set(bool on) {
    if (StayOn) {
        return;
    }
    SetUnguarded(on);
}

void FeedbackToggle::SetUnguarded(bool on) {
    if (on) {
        TurnOn();
    } else {
        TurnOff();
    }
}

void FeedbackToggle::TurnOn() {
    Animator->SetBool(kOnParameter, true);
    if (Particles) {
        Particles->Play(true);
    }
    Target->SetActive(true);
    OnEvent.Post(gameObject());
}

void FeedbackToggle::TurnOff() {
    Animator->SetBool(kOnParameter, false);
    // Has to name the stop behaviour: this path lets live particles fade, while TurnOffWithTrigger
    // wipes them.
    StopParticles(ParticleSystemStopBehavior::StopEmitting);
    Target->SetActive(false);
    OffEvent.Post(gameObject());
}

void FeedbackToggle::TurnOnWithTrigger() {
    Animator->SetBool(kOnParameter, true);
    Animator->SetTrigger(kOnTrigger);
    Target->SetActive(true);
    OnEvent.Post(gameObject());
}

void FeedbackToggle::TurnOffWithTrigger() {
    Animator->SetBool(kOnParameter, false);
    Animator->SetTrigger(kOffTrigger);
    StopParticles(ParticleSystemStopBehavior::StopEmittingAndClear);
    Target->SetActive(false);
    OffEvent.Post(gameObject());
}

void FeedbackToggle::PlayOffSound() {
    OffEvent.Post(gameObject());
}

void FeedbackToggle::ApplyInitial() {
    // Calls the trigger variants directly, because Set returns early for a StayOn object and would
    // never turn it on.
    if (StayOn) {
        TurnOnWithTrigger();
    } else {
        TurnOffWithTrigger();
    }
}

void FeedbackToggle::StopParticles(ParticleSystemStopBehavior behavior) {
    if (Particles) {
        Particles->Stop(true, behavior);
    }
}

}  // namespace corvane
