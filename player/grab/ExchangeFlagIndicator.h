#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/exchange/ExchangeableGroup.h"

namespace corvane {

// Shows one marker while an exchangeable returns after its delay and another while it can be targeted.
class ExchangeFlagIndicator : public platform::Behaviour {
public:
    // Configuration; all required.
    platform::Ref<ExchangeableGroup> indicatedExchangeable;
    platform::Ref<platform::GameObject> returnIndicator;
    platform::Ref<platform::GameObject> targetableIndicator;

    // Sets both markers from the flags as they are now.
    void Refresh() {
        returnIndicator->SetActive(indicatedExchangeable->ReturnsAfterDelay());
        targetableIndicator->SetActive(indicatedExchangeable->CanBeTargeted());
    }
    void Start() override { Refresh(); }
};

}  // namespace corvane
