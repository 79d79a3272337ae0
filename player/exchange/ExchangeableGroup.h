#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "player/exchange/IExchangeable.h"

namespace corvane {

// The base of every exchangeable component: the name, the exchanging flag with its notification, phases of
// one frame each, and the selection notifications, handed to the hooks below and to the listener components
// under the object. Overrides of a phase run their own preparation, then the base phase nested to its end,
// then their own completion.
class ExchangeableGroup : public platform::Behaviour, public IExchangeable {
public:
    ExchangeableGroup() = default;

    // Raised on every write of the exchanging flag, also when the value does not change.
    platform::Event<> ExchangingChanged;

    // True from the start of the prepare phase until the finish phase starts or the exchange is cancelled.
    bool IsExchanging() const { return runtime_->isExchanging; }
    void SetIsExchanging(bool exchanging);

    std::string Name() const override { return name(); }
    // Whether the engine object exists, read from its slot: the manager asks this of every running operation's
    // objects each frame, and the interface's answer needs a cross-cast.
    bool IsAlive() const override { return Slot() && Slot()->object != nullptr; }

    // Moves the object to a world position.
    virtual void SetPosition(const platform::Vector3& position) = 0;

    // Flag on, then one frame.
    platform::Coroutine Prepare() override;
    // SetPosition at once, then one frame.
    platform::Coroutine MoveTo(platform::Vector3 target) override;
    // Flag off, then one frame; the offset is for overrides.
    platform::Coroutine Finish(platform::Vector3 offset) override;
    // Flag off.
    void CancelExchange() override;

    void OnSelected(const platform::RaycastHit& hit) override;
    void OnDeselected(const platform::RaycastHit& hit) override;
    void OnSelectionCleared() override;

protected:
    virtual void OnSelectedCore(const platform::RaycastHit& /*hit*/) {}
    virtual void OnDeselectedCore(const platform::RaycastHit& /*hit*/) {}
    virtual void OnSelectionClearedCore() {}

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool isExchanging = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
