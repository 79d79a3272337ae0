/*
 * Drives an animator, sparks, a sound and a text from an explosive's state. OnEnable subscribes to
 * the explosive's events and OnDisable drops the subscriptions, so each enable starts with one set
 * of handlers. The text is not fed by event arguments: UpdateText reads the count from the
 * explosive at the moment it is called.
 */
#include "puzzle/explosives/ExplosiveCounterDisplay.h"

#include <string>

#include "foundation/materials/AnimatorHash.h"
#include "platform/core/GameObject.h"
#include "puzzle/explosives/CountdownExplosive.h"

namespace corvane {

using namespace corvane::platform;

// The animator is addressed by integer hash; this accessor and the ones below each give the hash
// of one name constant.
int ExplosiveCounterDisplay::CountChangedTrigger() {
    return AnimatorHash<kCountChangedTrigger>();
}
int ExplosiveCounterDisplay::DetonatingTrigger() {
    return AnimatorHash<kDetonatingTrigger>();
}
int ExplosiveCounterDisplay::DetonatingBool() {
    return AnimatorHash<kDetonatingBool>();
}
int ExplosiveCounterDisplay::ExchangingBool() {
    return AnimatorHash<kExchangingBool>();
}
int ExplosiveCounterDisplay::IntroBool() {
    return AnimatorHash<kIntroBool>();
}
int ExplosiveCounterDisplay::IntroEndTrigger() {
    return AnimatorHash<kIntroEndTrigger>();
}

void ExplosiveCounterDisplay::UpdateText() {
    const auto countdown = RefCast<CountdownExplosive>(Explosive);
    if (CountText && countdown) {
        CountText->SetText(std::to_string(countdown->Count()));
    }
}

// Sets the same flag that CountdownExplosive sets directly on this animator in its Prepare and
// Finish.
void ExplosiveCounterDisplay::BeginExchange() {
    Animator->SetBool(ExchangingBool(), true);
}

void ExplosiveCounterDisplay::EndExchange() {
    Animator->SetBool(ExchangingBool(), false);
}

void ExplosiveCounterDisplay::OnEnable() {
    // Checked at each enable, so the intro plays again when the object is switched off and on.
    if (PlayIntro) {
        Animator->SetBool(IntroBool(), true);
        StartCoroutine(Intro());
    }
    subscriptions_ += Explosive->Detonating.Subscribe(this, &ExplosiveCounterDisplay::OnDetonating);
    // Other explosives have no count to follow, so only their detonation is heard.
    if (const auto countdown = RefCast<CountdownExplosive>(Explosive)) {
        subscriptions_ += countdown->CountChanged.Subscribe(this, &ExplosiveCounterDisplay::OnCountChanged);
    }
}

// A countdown explosive takes its starting count in its own Awake, so the first text waits for
// Start.
void ExplosiveCounterDisplay::Start() {
    UpdateText();
}

void ExplosiveCounterDisplay::OnDisable() {
    subscriptions_.Clear();
}

Coroutine ExplosiveCounterDisplay::Intro() {
    co_await WaitForSeconds(IntroDuration);
    Animator->SetTrigger(IntroEndTrigger());
}

// The value is ignored because the effects are the same for each count. The explosive raises the
// event before it explodes, so a count that reaches 0 plays them too.
void ExplosiveCounterDisplay::OnCountChanged(int /*count*/) {
    Sparks->Play(true);
    Animator->SetTrigger(CountChangedTrigger());
    CountSound.Post(gameObject());
}

// An animator trigger is used up by the transition it causes, while the bool stays set and keeps
// the detonating state readable afterwards.
void ExplosiveCounterDisplay::OnDetonating() {
    Animator->SetTrigger(DetonatingTrigger());
    Animator->SetBool(DetonatingBool(), true);
}

}  // namespace corvane
