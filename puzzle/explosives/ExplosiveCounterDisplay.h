#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/SoundEvent.h"
#include "platform/ui/TMP_Text.h"
#include "puzzle/explosives/ExplosiveObject.h"

namespace corvane {

// Shows an explosive's state: the count of a countdown explosive as text, and animator states, sparks and a
// sound for its intro, its exchanges, its count changes and its detonation. It listens while enabled.
class ExplosiveCounterDisplay : public platform::Behaviour {
public:
    static constexpr const char* kCountChangedTrigger = "CountChanged";
    static constexpr const char* kDetonatingTrigger = "Detonate";
    static constexpr const char* kDetonatingBool = "Detonating";
    static constexpr const char* kExchangingBool = "Exchanging";
    static constexpr const char* kIntroBool = "Intro";
    static constexpr const char* kIntroEndTrigger = "IntroEnd";

    static int CountChangedTrigger();
    static int DetonatingTrigger();
    static int DetonatingBool();
    static int ExchangingBool();
    static int IntroBool();
    static int IntroEndTrigger();

    platform::Ref<ExplosiveObject> Explosive;  // required
    platform::Ref<platform::TMP_Text> CountText;
    platform::Ref<platform::Animator> Animator;
    platform::Ref<platform::ParticleSystem> Sparks;
    platform::SoundEvent CountSound;
    bool PlayIntro = false;
    float IntroDuration = 3.0f;  // scaled seconds

    // Shows the count of a countdown explosive; nothing for another explosive or without a live text.
    void UpdateText();
    void BeginExchange();
    void EndExchange();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::Coroutine Intro();
    void OnCountChanged(int count);
    void OnDetonating();

    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
