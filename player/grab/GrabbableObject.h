#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/InterfaceRef.h"
#include "platform/math/Vector3.h"
#include "player/bodies/IGrabbable.h"
#include "player/exchange/ExchangeableObject.h"

namespace corvane {

// The exchangeable of a grabbable prop: an exchange takes the prop out of the player's hands and keeps it from
// being hovered or grabbed until the exchange has finished or was cancelled.
class GrabbableObject : public ExchangeableObject {
public:
    // Configuration: the prop this exchangeable stands for; required.
    platform::InterfaceRef<IGrabbable> grabTarget;

    platform::Coroutine Prepare() override;
    platform::Coroutine Finish(platform::Vector3 offset) override;
    void CancelExchange() override;
};

}  // namespace corvane
