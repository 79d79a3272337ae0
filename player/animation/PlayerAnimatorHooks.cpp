/*
 * Turns gameplay events into parameter changes on the rig's animator. Awake hashes the parameter
 * names, Init connects the handlers to the grabber, exchange manager, exchanger and three
 * class-wide events, and from then on an event runs a handler that sets the holding bool or fires
 * a trigger. Handlers use the hashes, so Awake has to run before the first event arrives.
 */
#include "player/animation/PlayerAnimatorHooks.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchanger/Exchanger.h"
#include "player/grab/Grabber.h"
#include "presentation/effects/ActivationSequence.h"
#include "puzzle/signals/PushButton.h"
#include "puzzle/zones/EnterZone.h"

namespace corvane {

using namespace corvane::platform;

void PlayerAnimatorHooks::Awake() {
    // Later edits to a parameter name have no effect, since the handlers read only these hashes.
    variantHash = Animator::StringToHash(variantParameter);
    holdingHash = Animator::StringToHash(holdingParameter);
    extraHash = Animator::StringToHash(extraParameter);
    fireHash = Animator::StringToHash(fireParameter);
    requestHash = Animator::StringToHash(requestParameter);
    zoneHash = Animator::StringToHash(zoneParameter);
    activationHash = Animator::StringToHash(activationParameter);
}

void PlayerAnimatorHooks::Init(const Ref<Grabber>& grabberSource, const Ref<ExchangeManager>& manager,
                               const Ref<Exchanger>& exchangerSource, bool mirrored) {
    grabber = grabberSource;
    exchangeManager = manager;
    exchanger = exchangerSource;
    // Dropping the old subscriptions first lets Init run again for new sources without an event
    // reaching a handler twice.
    subscriptions_.Clear();
    subscriptions_ += grabber->Grabbed.Subscribe(this, &PlayerAnimatorHooks::OnGrabbed);
    subscriptions_ += grabber->Released.Subscribe(this, &PlayerAnimatorHooks::OnReleased);
    subscriptions_ += PushButton::AnyPressed.Subscribe(this, &PlayerAnimatorHooks::OnFired);
    subscriptions_ += exchangeManager->RequestQueued.Subscribe(this, &PlayerAnimatorHooks::OnRequestQueued);
    subscriptions_ += exchanger->Fired.Subscribe(this, &PlayerAnimatorHooks::OnExchangerFired);
    subscriptions_ += ActivationSequence::Activated.Subscribe(this, &PlayerAnimatorHooks::OnActivated);
    subscriptions_ += EnterZone::ZoneTriggered.Subscribe(this, &PlayerAnimatorHooks::OnZoneTriggered);
    transform()->SetLocalScale(mirrored ? Vector3(-1.0f, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));
}

void PlayerAnimatorHooks::OnGrabbed() {
    animator->SetBool(holdingHash, true);
}

void PlayerAnimatorHooks::OnReleased() {
    animator->SetBool(holdingHash, false);
}

void PlayerAnimatorHooks::OnFired() {
    animator->SetTrigger(fireHash);
}

void PlayerAnimatorHooks::OnExchangerFired(const ExchangeFireResult& /*result*/) {
    // Shares the button press's trigger; the result plays no part in the animation.
    OnFired();
}

void PlayerAnimatorHooks::OnRequestQueued() {
    // The variant is written before the trigger, so the transition that the trigger starts already
    // sees the new random value.
    animator->SetFloat(variantHash, Random::value());
    animator->SetTrigger(requestHash);
}

void PlayerAnimatorHooks::OnZoneTriggered() {
    animator->SetTrigger(zoneHash);
}

void PlayerAnimatorHooks::OnActivated() {
    animator->SetTrigger(activationHash);
}

void PlayerAnimatorHooks::PlayExtra() {
    animator->SetTrigger(extraHash);
}

}  // namespace corvane
