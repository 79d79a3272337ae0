/*
 * Keeps a return's countdown at zero or above by routing the constructor and each tick through one
 * clamping setter.
 */
#include "player/exchange/ExchangeReturnRequest.h"

#include <algorithm>

namespace corvane {

ExchangeReturnRequest::ExchangeReturnRequest(ExchangeableRef a, ExchangeableRef b, float seconds)
    : ExchangePair(std::move(a), std::move(b)) {
    SetRemainingSeconds(seconds);
}

void ExchangeReturnRequest::SetRemainingSeconds(float seconds) {
    remainingSeconds_ = std::max(0.0f, seconds);
}

float ExchangeReturnRequest::Tick(float delta) {
    // With 0.01 left and a delta of 0.02, this stores 0, not -0.01.
    SetRemainingSeconds(remainingSeconds_ - delta);
    return remainingSeconds_;
}

}  // namespace corvane
