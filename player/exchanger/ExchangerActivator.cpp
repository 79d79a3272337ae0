#include "player/exchanger/ExchangerActivator.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/system/Format.h"
#include "player/exchanger/Exchanger.h"

namespace corvane {

using namespace corvane::platform;

void ExchangerActivator::Bind(const LevelStarted& message) {
    exchanger_ = message.Player->GetComponent<Exchanger>();
    exchanger_->SetEnabled(false);
    Debug::Log(std::string(kLogPrefix) + kDisabledText, this);
}

void ExchangerActivator::EnableAfter(float seconds) {
    Debug::Log(std::string(kLogPrefix) + Format(kEnableAfterFormat, seconds), this);
    routine_ = StartCoroutine(EnableRoutine(seconds));
}

Coroutine ExchangerActivator::EnableRoutine(float seconds) {
    co_await WaitForSeconds(seconds);
    if (!exchanger_) {
        Debug::LogWarning(std::string(kLogPrefix) + kNothingBoundWarning, this);
        co_return;
    }
    exchanger_->SetEnabled(true);
    Debug::Log(std::string(kLogPrefix) + kEnabledText, this);
}

void ExchangerActivator::OnDisable() {
    if (routine_) {
        StopCoroutine(routine_);
    }
}

}  // namespace corvane
