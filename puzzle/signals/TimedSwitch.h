#pragma once

#include "puzzle/signals/SignalSource.h"

namespace corvane {

// A switch that turns on when activated and off again once `duration` seconds of scaled time have passed in
// its enabled updates. A zero duration gives a pulse: on at the activation, off at the next update.
class TimedSwitch : public SignalSource {
public:
    float duration = 0.0f;
    // Remaining on-time; only meaningful while on.
    float timeLeft = 0.0f;

    // On, and the time starts (again, when already on).
    void Activate();

    void Update() override;
};

}  // namespace corvane
