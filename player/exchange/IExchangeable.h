#pragma once

#include <string>

#include "platform/core/Coroutine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace corvane {

// Everything that can take part in an exchange. The phases are coroutines that the exchange operation starts
// on the manager and waits for; an implementer leaves its object in a sound state in CancelExchange, which
// replaces the phases that have not run yet.
class IExchangeable {
public:
    virtual ~IExchangeable() = default;

    // Display name for log lines and the text form of a pair.
    virtual std::string Name() const = 0;
    // Asks for the exchange to be reversed after the manager's return delay.
    virtual bool ReturnsAfterDelay() const = 0;
    virtual bool CanBeTargeted() const = 0;
    virtual bool IsBusy() const = 0;
    // World position; read once per operation, after both prepare phases.
    virtual platform::Vector3 ExchangePosition() const = 0;
    // World-space offset from the position to the object's underside.
    virtual platform::Vector3 ArrivalOffset() const = 0;
    virtual platform::Coroutine Prepare() = 0;
    // Moves the object to the absolute world position `target`.
    virtual platform::Coroutine MoveTo(platform::Vector3 target) = 0;
    // `offset` is this object's arrival offset minus the partner's, both read before the move.
    virtual platform::Coroutine Finish(platform::Vector3 offset) = 0;
    // Called on each surviving object of a cancelled operation, after its coroutines were stopped.
    virtual void CancelExchange() = 0;
    virtual void OnSelected(const platform::RaycastHit& hit) = 0;
    virtual void OnDeselected(const platform::RaycastHit& hit) = 0;
    // Left the selection without an attempt of its own (removal, clearing, a completed pair).
    virtual void OnSelectionCleared() = 0;
    // An engine object answers whether it still exists; any other implementer answers false unless it says
    // otherwise.
    virtual bool IsAlive() const;
};

}  // namespace corvane
