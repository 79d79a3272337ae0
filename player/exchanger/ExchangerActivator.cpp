/*
 * Keeps the exchange tool off until a requested delay has passed. Bind stores and disables the
 * player's exchanger, EnableAfter starts the wait, and EnableRoutine enables the exchanger that is
 * bound when the wait ends.
 */
#include "player/exchanger/ExchangerActivator.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/system/Format.h"
#include "player/exchanger/Exchanger.h"

namespace corvane {

using namespace corvane::platform;

void ExchangerActivator::Bind(const LevelStarted& message) {
    runtime_->exchanger = message.Player->GetComponent<Exchanger>();
    runtime_->exchanger->SetEnabled(false);
    Debug::Log(std::string(kLogPrefix) + kDisabledText, this);
}

void ExchangerActivator::EnableAfter(float seconds) {
    Debug::Log(std::string(kLogPrefix) + Format(kEnableAfterFormat, seconds), this);
    runtime_->routine.Start(*this, EnableRoutine(seconds));
}

Coroutine ExchangerActivator::EnableRoutine(float seconds) {
    co_await WaitForSeconds(seconds);
    // Checked after the wait, because the exchanger can be destroyed or rebound while the
    // coroutine is suspended.
    if (!runtime_->exchanger) {
        Debug::LogWarning(std::string(kLogPrefix) + kNothingBoundWarning, this);
        co_return;
    }
    runtime_->exchanger->SetEnabled(true);
    Debug::Log(std::string(kLogPrefix) + kEnabledText, this);
}

void ExchangerActivator::OnDisable() {
    // The stopped wait no longer enables the exchanger; another EnableAfter call is needed.
    runtime_->routine.Stop();
}

}  // namespace corvane
