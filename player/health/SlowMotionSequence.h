#pragma once

#include "frontend/menu/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/render/CinemachineComponentBase.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "platform/render/Volume.h"
#include "player/health/DeathCause.h"

namespace corvane {

// Shows the player's health on screen and plays the death moment: while hurt, a damage volume and the camera's
// shake follow the missing health; on death the controls go, the shake drops, a death volume fades in, time
// slows almost to a stop, and one real second later the death menu replaces whatever menus are open. Time
// scale and input are left for the front end to restore.
class SlowMotionSequence : public platform::Behaviour {
public:
    static constexpr const char* kMissingNoiseMessage = "The death camera has no noise component to shake.";
    static constexpr float kSlowTimeScale = 0.05f;

    platform::Ref<Menu> deathMenu;
    platform::Ref<platform::CinemachineVirtualCamera> virtualCamera;
    platform::Ref<platform::Volume> damageVolume;
    platform::Ref<platform::Volume> deathVolume;
    // Noise amplitude gain at zero health.
    float noiseAmplitude = 0.5f;
    // Looked up when enabled.
    platform::Ref<platform::CinemachineBasicMultiChannelPerlin> cameraNoise;

    void OnEnable() override;
    void OnDisable() override;

    // Health as a fraction; values outside [0, 1] are clamped.
    void OnHealthChanged(float health);
    // The death sequence, in real time. It outlives this component's disabling.
    void Run(DeathCause cause);

private:
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
