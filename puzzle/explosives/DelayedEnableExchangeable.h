#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "player/exchange/ExchangeableObject.h"

namespace corvane {

// An exchangeable that flashes when it starts and switches one of its behaviours and a collider on a few
// seconds later.
class DelayedEnableExchangeable : public ExchangeableObject {
public:
    float EnableDelay = 3.0f;                             // scaled seconds
    platform::Ref<platform::Behaviour> DelayedBehaviour;  // required
    platform::Ref<platform::Collider> DelayedCollider;    // required

    void Start() override;

private:
    platform::Coroutine EnableLater();
};

}  // namespace corvane
