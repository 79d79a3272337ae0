#pragma once

#include <cstdint>

#include "platform/core/Coroutine.h"
#include "platform/core/ResetOnCopy.h"
#include "puzzle/signals/ISignalReceiver.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

enum class SignalDelayMode : std::int32_t {
    BothEdges = 0,    // every received value is delayed
    RisingEdge = 1,   // true is delayed, false applied at once
    FallingEdge = 2,  // false is delayed, true applied at once
};

// A source that takes on the values it receives, after a delay in scaled game time. Every delayed value waits
// on its own: a later value neither cancels nor restarts a pending one. Pending values are coroutines of this
// component, dropped when its object is deactivated or destroyed. Even a zero delay applies on a later frame.
class SignalDelay : public SignalSource, public ISignalReceiver {
public:
    SignalDelay() = default;

    SignalDelayMode mode = SignalDelayMode::BothEdges;
    float delay = 0.0f;

    // Seconds until the most recently started delayed value applies; 0 when none is pending.
    float TimeLeft() const { return runtime_->timeLeft; }

    void Receive(bool value) override;
    // Waits `delay` seconds, then applies `value`.
    platform::Coroutine DelayedEdge(bool value);

    void Update() override;

private:
    void StartDelayedEdge(bool value);

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        float timeLeft = 0.0f;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
