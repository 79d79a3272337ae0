#pragma once

#include "platform/core/ResetOnCopy.h"
#include "puzzle/signals/ISignalReceiver.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

// A signal that flips every `period` seconds of scaled time while it runs on its own or while its input is on.
// A stopped blinker keeps its current state. The overshoot of the frame that reaches a flip is dropped, so
// flips come at least one period apart, never earlier.
class Blinker : public SignalSource, public ISignalReceiver {
public:
    bool running = true;
    // The state taken by Restart.
    bool startState = false;
    float period = 1.0f;

    // Starts a period afresh from startState.
    void Restart();
    // Sets the input; it neither flips nor restarts the time.
    void Receive(bool value) override;

    float timeLeft() const { return runtime_->timeLeft; }
    bool signalled() const { return runtime_->signalled; }

    void Start() override { Restart(); }
    void Update() override;

private:
    struct Runtime {
        float timeLeft = 0.0f;
        bool signalled = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
