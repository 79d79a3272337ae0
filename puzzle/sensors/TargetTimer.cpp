/*
 * Runs a countdown that keeps the sensor active from StartTimer until the time runs out, the
 * target's event fires or the timer is disabled. Each of these endings drops the subscription to
 * the target.
 */
#include "puzzle/sensors/TargetTimer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

void TargetTimer::Awake() {
    if (!Sensor) {
        Sensor = GetComponent<TargetSensor>();
    }
}

void TargetTimer::StartTimer(const Ref<ExchangeableObject>& target) {
    Runtime& state = *runtime_;
    Sensor->Activate();
    state.running = true;
    // A restart replaces the remaining time and does not add to it: with Duration 10 and 4 seconds
    // left, the countdown goes back to 10.
    state.timeLeft = Duration;
    state.respawned = target->Despawning().Subscribe(this, &TargetTimer::OnTargetRespawned);
    state.target = target;
}

void TargetTimer::Update() {
    Runtime& state = *runtime_;
    // The frame that uses up the time still returns here, so the sensor is switched off one update
    // later.
    if (state.timeLeft > 0.0f) {
        state.timeLeft -= Time::deltaTime();
        return;
    }
    if (Sensor->IsActive()) {
        // A sensor made active without a target has nothing to unhook.
        Sensor->Deactivate();
        state.respawned.Reset();
        state.running = false;
    }
}

void TargetTimer::OnDisable() {
    Runtime& state = *runtime_;
    state.respawned.Reset();
    if (state.running) {
        state.running = false;
        state.timeLeft = 0.0f;
        if (Sensor && Sensor->IsActive()) {
            Sensor->Deactivate();
        }
    }
}

void TargetTimer::OnTargetRespawned(IRespawnable& object) {
    Runtime& state = *runtime_;
    if (state.target.Get() == nullptr || static_cast<IRespawnable*>(state.target.Get()) != &object) {
        return;
    }
    Sensor->Deactivate();
    state.timeLeft = 0.0f;
    state.respawned.Reset();
    state.target = nullptr;
    state.running = false;
}

}  // namespace corvane
