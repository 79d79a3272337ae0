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
    grabber->Grabbed.Add(this, &PlayerAnimatorHooks::OnGrabbed);
    grabber->Released.Add(this, &PlayerAnimatorHooks::OnReleased);
    PushButton::AnyPressed.Add(this, &PlayerAnimatorHooks::OnFired);
    exchangeManager->RequestQueued.Add(this, &PlayerAnimatorHooks::OnRequestQueued);
    exchanger->Fired.Add(this, &PlayerAnimatorHooks::OnExchangerFired);
    ActivationSequence::Activated.Add(this, &PlayerAnimatorHooks::OnActivated);
    EnterZone::ZoneTriggered.Add(this, &PlayerAnimatorHooks::OnZoneTriggered);
    transform()->SetLocalScale(mirrored ? Vector3(-1.0f, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));
}

void PlayerAnimatorHooks::OnDestroy() {
    // Sources Init never set, or that are already gone, hold no subscription to remove; the class-wide events
    // would keep calling a destroyed rig, so they are always left.
    if (grabber) {
        grabber->Grabbed.Remove(this, &PlayerAnimatorHooks::OnGrabbed);
        grabber->Released.Remove(this, &PlayerAnimatorHooks::OnReleased);
    }
    PushButton::AnyPressed.Remove(this, &PlayerAnimatorHooks::OnFired);
    if (exchangeManager) {
        exchangeManager->RequestQueued.Remove(this, &PlayerAnimatorHooks::OnRequestQueued);
    }
    if (exchanger) {
        exchanger->Fired.Remove(this, &PlayerAnimatorHooks::OnExchangerFired);
    }
    ActivationSequence::Activated.Remove(this, &PlayerAnimatorHooks::OnActivated);
    EnterZone::ZoneTriggered.Remove(this, &PlayerAnimatorHooks::OnZoneTriggered);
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
    OnFired();
}

void PlayerAnimatorHooks::OnRequestQueued() {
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
