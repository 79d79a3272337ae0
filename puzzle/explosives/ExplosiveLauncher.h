#pragma once

#include "foundation/core/SwitchedLoop.h"
#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/explosives/TimedExplosive.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// Throws timed explosives at the player one at a time while it is switched on: it makes one at its own
// position, holds it, pushes it towards the player's horizontal direction at a fixed elevation and speed at a
// physics step, and starts its countdown. One loop runs at a time; switching off ends it before the next
// explosive is made.
class ExplosiveLauncher : public platform::Behaviour, public ILevelStartListener, public ISignalReceiver {
public:
    static constexpr const char* kNoPlayerError = "[ExplosiveLauncher] No player to launch at.";

    platform::Ref<TimedExplosive> Prefab;
    platform::SoundEvent LaunchSound;
    float HoldTime = 2.0f;
    float FuseSeconds = 3.0f;
    float LaunchInterval = 1.0f;
    float LaunchSpeed = 10.0f;
    float ElevationDegrees = 20.0f;

    void OnLevelStarted(const LevelStarted& message) override;
    void StartLaunching();
    // Also destroys the explosive made last, even when it is already flying.
    void StopLaunching();
    void Receive(bool value) override;

    // Towards the player's horizontal direction, raised by the elevation; zero when the player is straight
    // above or below.
    platform::Vector3 LaunchVelocity() const;

    bool Running() const { return runtime_->launching.IsOn(); }
    bool HasLoop() const { return runtime_->launching.HasLoop(); }
    const platform::Ref<TimedExplosive>& Held() const { return runtime_->held; }
    const platform::Ref<platform::Transform>& Player() const { return runtime_->player; }

    void OnDisable() override;

private:
    struct Runtime {
        SwitchedLoop launching;
        platform::Ref<platform::Transform> player;
        platform::Ref<TimedExplosive> held;
    };

    platform::Coroutine LaunchLoop();
    void Launch(const platform::Ref<TimedExplosive>& explosive);

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
