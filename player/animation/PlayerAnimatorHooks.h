#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/Animator.h"
#include "player/exchange/ExchangeFireResult.h"

namespace corvane {

class ExchangeManager;
class Exchanger;
class Grabber;

// Drives the rig's animator (the visible hand and exchange tool) from the grabber, the exchange manager, the
// exchanger and the level's push buttons, enter zones and activation sequences. The parameter names must
// match the rig's animator controller; they are hashed once on awake.
class PlayerAnimatorHooks : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> animator;
    // Float: a random value per queued exchange request.
    std::string variantParameter = "Variant";
    // Bool: a body is held.
    std::string holdingParameter = "Holding";
    // Trigger: fired by PlayExtra.
    std::string extraParameter = "Extra";
    // Trigger: the exchanger fired, or any push button was pressed.
    std::string fireParameter = "Fire";
    // Trigger: an exchange request was queued.
    std::string requestParameter = "Request";
    // Trigger: an enter zone triggered.
    std::string zoneParameter = "Zone";
    // Trigger: the activation sequence ran.
    std::string activationParameter = "Activation";
    platform::Ref<Grabber> grabber;
    platform::Ref<ExchangeManager> exchangeManager;
    platform::Ref<Exchanger> exchanger;
    int variantHash = 0;
    int holdingHash = 0;
    int extraHash = 0;
    int fireHash = 0;
    int requestHash = 0;
    int zoneHash = 0;
    int activationHash = 0;

    // Subscribes to the three sources and the three class-wide events; the rig is mirrored on x when asked.
    void Init(const platform::Ref<Grabber>& grabberSource, const platform::Ref<ExchangeManager>& manager,
              const platform::Ref<Exchanger>& exchangerSource, bool mirrored);

    void OnGrabbed();
    void OnReleased();
    void OnFired();
    void OnExchangerFired(const ExchangeFireResult& result);
    void OnRequestQueued();
    void OnZoneTriggered();
    void OnActivated();
    // For scene events.
    void PlayExtra();

    void Awake() override;

private:
    // Ended with the rig, so no source or class-wide event calls a destroyed one.
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
