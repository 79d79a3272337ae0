#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundEvent.h"
#include "platform/sound/SoundRtpc.h"
#include "puzzle/explosives/ExplosiveObject.h"

namespace corvane {

// An explosive that counts down in scaled time and explodes at zero. The remaining fraction goes to the sound
// engine every frame; touching a blast receiver whose own countdown runs can shorten the time. It arms itself
// at start when asked to, and leaves play for good once it has exploded.
class TimedExplosive : public ExplosiveObject {
public:
    platform::Ref<platform::Rigidbody> Body;
    bool StartArmed = false;
    // The length of the armed start and the total of the remaining fraction; every StartTimer overwrites it.
    float Duration = 0.0f;
    bool SyncOnContact = true;
    platform::SoundEvent StartSound;
    platform::SoundEvent TickSound;
    platform::SoundEvent SecondarySound;
    platform::SoundRtpc CountdownParameter;

    // Starts the countdown from `seconds`, or restarts a running one.
    void StartTimer(float seconds);
    void PostSecondarySound();

    float TimeLeft() const { return runtime_->timeLeft; }
    bool Ticking() const { return runtime_->ticking; }

    void Start() override;
    void Update() override;
    // Reaches the component while it is disabled for its explosion, as every collision callback does.
    void OnCollisionEnter(platform::Collision& collision) override;
    void OnExplosionFinished() override;

private:
    struct Runtime {
        float timeLeft = 0.0f;
        bool ticking = false;
    };

    platform::Coroutine StartRoutine();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
