/*
 * Carries the exchanging flag and the selection notifications for the concrete exchangeables built
 * on it. The phases and the cancel path all write the flag through SetIsExchanging, so one place
 * raises the change event. Each selection callback runs its protected hook first and then hands
 * one event to the listener components.
 */
#include "player/exchange/ExchangeableGroup.h"

#include "platform/core/GameObject.h"
#include "player/exchange/ExchangeableSelectionEvent.h"

namespace corvane {

using namespace corvane::platform;

void ExchangeableGroup::SetIsExchanging(bool exchanging) {
    // Written before the raise, so a handler that reads IsExchanging sees the new value.
    runtime_->isExchanging = exchanging;
    ExchangingChanged.Raise();
}

Coroutine ExchangeableGroup::Prepare() {
    SetIsExchanging(true);
    co_await NextFrame{};
}

Coroutine ExchangeableGroup::MoveTo(Vector3 target) {
    SetPosition(target);
    co_await NextFrame{};
}

Coroutine ExchangeableGroup::Finish(Vector3 /*offset*/) {
    SetIsExchanging(false);
    co_await NextFrame{};
}

void ExchangeableGroup::CancelExchange() {
    SetIsExchanging(false);
}

void ExchangeableGroup::OnSelected(const RaycastHit& hit) {
    OnSelectedCore(hit);
    const ExchangeableSelectionEvent event{this, hit, false};
    for (const auto& listener : GetComponentsInChildren<IExchangeableSelectedListener>(true)) {
        listener->OnExchangeableSelected(event);
    }
}

void ExchangeableGroup::OnDeselected(const RaycastHit& hit) {
    OnDeselectedCore(hit);
    const ExchangeableSelectionEvent event{this, hit, false};
    for (const auto& listener : GetComponentsInChildren<IExchangeableDeselectedListener>(true)) {
        listener->OnExchangeableDeselected(event);
    }
}

void ExchangeableGroup::OnSelectionCleared() {
    OnSelectionClearedCore();
    // No ray led here, so the hit is empty, and the last argument lets deselect listeners tell
    // this from OnDeselected.
    const ExchangeableSelectionEvent event{this, std::nullopt, true};
    for (const auto& listener : GetComponentsInChildren<IExchangeableDeselectedListener>(true)) {
        listener->OnExchangeableDeselected(event);
    }
}

}  // namespace corvane
