#pragma once

#include "frontend/menu/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/render/CinemachineComponentBase.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "platform/render/Volume.h"
#include "platform/tween/Sequence.h"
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
    // Stops a death moment that has not handed over to the death menu, giving back what it took.
    void OnDisable() override;
    // Sees the hand-over: once the death menu is open after the moment, its page holds time and input.
    void Update() override;

    // Health as a fraction; values outside [0, 1] are clamped.
    void OnHealthChanged(float health);
    // The death sequence, in real time; a second death while it plays starts it anew and keeps what the first
    // found to give back.
    void Run(DeathCause cause);

    // Whether a death moment holds the time scale and the gameplay input.
    bool HoldsTimeAndInput() const { return runtime_->holding; }

private:
    bool DeathMenuOpen() const;

    struct Runtime {
        platform::Sequence sequence;
        bool holding = false;
        float savedTimeScale = 1.0f;
        bool inputWasEnabled = true;
    };
    platform::ResetOnCopy<Runtime> runtime_;
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
