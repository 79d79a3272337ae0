#pragma once

#include "player/exchange/ExchangePair.h"

namespace corvane {

// The reverse of a completed exchange, waiting for its delay. It is never itself reversed.
class ExchangeReturnRequest : public ExchangePair {
public:
    ExchangeReturnRequest(ExchangeableRef a, ExchangeableRef b, float seconds);

    // Seconds left until the pair is exchanged back; never below 0.
    float RemainingSeconds() const { return remainingSeconds_; }
    void SetRemainingSeconds(float seconds);
    // Counts down by `delta` (stopping at 0) and returns what is left.
    float Tick(float delta);

    bool IsReady() const override { return remainingSeconds_ <= 0.0f; }
    bool ReturnsAfterDelay() const override { return false; }

private:
    float remainingSeconds_ = 0.0f;
};

}  // namespace corvane
