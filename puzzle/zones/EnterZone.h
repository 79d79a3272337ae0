#pragma once

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/sound/SoundEvent.h"
#include "player/exchange/ExchangeRequest.h"
#include "player/exchange/IRule.h"
#include "player/exchange/TrackedAddContext.h"
#include "puzzle/zones/ZoneBase.h"

namespace corvane {

// A selection zone that drops the player's marks when the player walks in. While active it refuses marking an
// object inside from the far side of the plane and every direct exchange of an object inside, and nothing
// at all while the player is inside. A marked object that passes in or out, or whose lockable body changes its
// lock state inside, loses its mark.
class EnterZone : public ZoneBase, public IRule<TrackedAddContext>, public IRule<ExchangeRequest> {
public:
    // Raised whenever a zone drops marks of the player's selection; the effects and animation hooks follow it.
    static platform::StaticEvent<> ZoneTriggered;

    // Raised when this zone resets a non-empty selection.
    platform::Event<> Triggered;
    // Posted on the zone whenever it drops marks.
    platform::SoundEvent TriggerSound;

    bool Accept(const TrackedAddContext& context) override;
    bool Accept(const ExchangeRequest& request) override;

    // Drops every mark; with marks present, first the sound, the class-wide event and this zone's event. Does
    // nothing once the player's selection is gone.
    void Trigger();
    // Drops one mark, with the sound and the class-wide event.
    void RemoveFromSelection(const ExchangeableRef& object);
    void OnLockEvent(LockableBody& body);
    // Each body is watched once, however often its collider arrives.
    void WatchBody(const platform::Ref<LockableBody>& body);
    void UnwatchBody(const platform::Ref<LockableBody>& body);
    bool IsWatching(const platform::Ref<LockableBody>& body) const;

protected:
    void Init(const LevelStarted& message) override;
    void OnZoneDestroyed() override;
    void OnColliderAdded(platform::Collider& collider) override;
    void OnColliderRemoved(const Arrival& leaving) override;

private:
    // False once the player's selection is gone (the player destroyed): nothing is marked any more.
    bool IsMarked(const ExchangeableRef& object) const;

    struct Watch {
        std::shared_ptr<platform::ObjectSlot> body;
        platform::SubscriptionList events;
    };
    struct Runtime {
        std::vector<Watch> watches;
    };
    platform::ResetOnCopy<Runtime> enterRuntime_;
};

}  // namespace corvane
