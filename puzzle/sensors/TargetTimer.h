#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/spawning/IRespawnable.h"
#include "puzzle/sensors/TargetSensor.h"

namespace corvane {

// Switches its sensor into the active state for a fixed time when an exchangeable object is handed to it; the
// period ends early when that object is respawned. A period it started ends with the timer itself too, so a
// sensor is never left active by a timer that no longer counts.
class TargetTimer : public platform::Behaviour {
public:
    platform::Ref<TargetSensor> Sensor;  // found on the same object when unset
    float Duration = 10.0f;              // scaled seconds

    // Starts or restarts the active period for `target`.
    void StartTimer(const platform::Ref<ExchangeableObject>& target);

    float TimeLeft() const { return runtime_->timeLeft; }
    const platform::Ref<ExchangeableObject>& Target() const { return runtime_->target; }
    bool IsWatchingTarget() const { return runtime_->respawned.IsHeld(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Runtime {
        float timeLeft = 0.0f;
        platform::Ref<ExchangeableObject> target;
        platform::Subscription respawned;
        bool running = false;
    };

    void OnTargetRespawned(IRespawnable& object);

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
