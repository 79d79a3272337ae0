/*
 * Validates a requested pair, reports its fate through the two optional callbacks and builds the
 * operation that carries it out. The operation receives its own copies of A and B, so a later
 * change to the pair does not reach it.
 */
#include "player/exchange/ExchangePair.h"

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "player/exchange/ExchangeLogText.h"
#include "player/exchange/ExchangeOperation.h"

namespace corvane {

using namespace corvane::platform;

ExchangePair::ExchangePair(ExchangeableRef a, ExchangeableRef b, Callback onStarted, Callback onDropped)
    : A(std::move(a)), B(std::move(b)), OnStarted(std::move(onStarted)), OnDropped(std::move(onDropped)) {}

std::shared_ptr<ExchangePair> ExchangePair::FromArray(std::span<const ExchangeableRef> items, Callback onStarted,
                                                      Callback onDropped) {
    if (items.size() < 2) {
        throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    }
    auto pair = std::make_shared<ExchangePair>(items[0], items[1], std::move(onStarted), std::move(onDropped));
    if (items.size() > 2) {
        Debug::LogWarning(kTooManyItemsWarning);
    }
    return pair;
}

bool ExchangePair::IsValid() const {
    // An object paired with itself is invalid, as it has no partner to trade with.
    return A.IsAlive() && B.IsAlive() && !(A == B);
}

bool ExchangePair::ReturnsAfterDelay() const {
    return A->ReturnsAfterDelay() || B->ReturnsAfterDelay();
}

std::shared_ptr<ExchangeOperation> ExchangePair::CreateOperation(const Ref<Behaviour>& host) {
    // The callback may alter the pair, so it runs before the return wish is read and A and B are
    // copied; its changes still count.
    if (OnStarted) {
        OnStarted(*this);
    }
    const bool returns = ReturnsAfterDelay();
    return std::make_shared<ExchangeOperation>(A, B, returns, host);
}

void ExchangePair::NotifyDropped() {
    if (OnDropped) {
        OnDropped(*this);
    }
}

std::string ExchangePair::ToString() const {
    return ExchangeLogText::kQuote + A.LogName() + "' and '" + B.LogName() + ExchangeLogText::kQuote;
}

}  // namespace corvane
