/*
 * Drops marks in response to what ZoneBase reports and vetoes requests through two joined rules.
 * An arriving collider with the zone's tag clears the whole selection; another one loses only its
 * own mark and, if it has a lockable body, is watched until it leaves. The watch list is the only
 * state added to the base's, and each entry keeps a body's identity together with its event
 * subscriptions.
 */
#include "puzzle/zones/EnterZone.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<> EnterZone::ZoneTriggered;

bool EnterZone::Accept(const TrackedAddContext& context) {
    if (!IsActive()) {
        return true;
    }
    return !TaggedInside() &&
           (!InsideContains(context.object) || SameSide(context.hit.point, context.object->ExchangePosition()));
}

bool EnterZone::Accept(const ExchangeRequest& request) {
    return !IsActive() || (!TaggedInside() && !InsideContains(request.B));
}

bool EnterZone::IsMarked(const ExchangeableRef& object) const {
    const TrackedObjectSet* selection = Selection().Get();
    return selection != nullptr && selection->Contains(object);
}

void EnterZone::Trigger() {
    if (!Selection()) {
        return;
    }
    // The events go out before the selection is cleared, so their handlers still find the marks in
    // place.
    if (Selection()->Count() > 0) {
        TriggerSound.Post(gameObject());
        ZoneTriggered.Raise();
        Triggered.Raise();
    }
    // A handler above may have taken the player down.
    if (Selection()) {
        Selection()->Clear();
    }
}

// Needs a live selection, which callers ensure by testing IsMarked first. Unlike in Trigger, the
// mark is already gone when the class-wide event is raised, and this zone's own event is not
// raised.
void EnterZone::RemoveFromSelection(const ExchangeableRef& object) {
    TriggerSound.Post(gameObject());
    Selection()->Remove(object);
    ZoneTriggered.Raise();
}

// Shared by all three body events. If one change raises several of them, the later calls find no
// mark and do nothing.
void EnterZone::OnLockEvent(LockableBody& body) {
    const Ref<IExchangeable> exchangeable = body.GetComponent<IExchangeable>();
    if (exchangeable && IsMarked(ExchangeableRef(exchangeable))) {
        RemoveFromSelection(exchangeable);
    }
}

bool EnterZone::IsWatching(const Ref<LockableBody>& body) const {
    const auto& watches = enterRuntime_->watches;
    return std::any_of(watches.begin(), watches.end(),
                       [&body](const Watch& watch) { return watch.body == body.Slot(); });
}

void EnterZone::WatchBody(const Ref<LockableBody>& body) {
    if (IsWatching(body)) {
        return;
    }
    // Slot and subscriptions are stored together, so erasing the entry discards both.
    Watch watch;
    watch.body = body.Slot();
    watch.events += body->Unlocked.Subscribe(this, &EnterZone::OnLockEvent);
    watch.events += body->Triggered().Subscribe(this, &EnterZone::OnLockEvent);
    watch.events += body->Locked.Subscribe(this, &EnterZone::OnLockEvent);
    enterRuntime_->watches.push_back(std::move(watch));
}

void EnterZone::UnwatchBody(const Ref<LockableBody>& body) {
    auto& watches = enterRuntime_->watches;
    watches.erase(std::remove_if(watches.begin(), watches.end(),
                                 [&body](const Watch& watch) { return watch.body == body.Slot(); }),
                  watches.end());
}

void EnterZone::Init(const LevelStarted& message) {
    ZoneBase::Init(message);
    JoinedRules() += RuleSet()->rules->Subscribe(Ref<IRule<ExchangeRequest>>(this));
    JoinedRules() += Selection()->addRules.Subscribe(Ref<IRule<TrackedAddContext>>(this));
}

void EnterZone::OnZoneDestroyed() {
    ZoneBase::OnZoneDestroyed();
    // These subscriptions name this zone as their receiver, so they go when it does.
    enterRuntime_->watches.clear();
}

void EnterZone::OnColliderAdded(Collider& collider) {
    // The base runs first, so the inside list and the tagged flag are up to date before any event
    // is raised below.
    ZoneBase::OnColliderAdded(collider);
    if (HasZoneTag(collider)) {
        Trigger();
        return;
    }
    const Ref<IExchangeable> exchangeable = collider.GetComponent<IExchangeable>();
    if (!exchangeable) {
        return;
    }
    if (IsMarked(ExchangeableRef(exchangeable))) {
        RemoveFromSelection(exchangeable);
    }
    // Reached only for exchangeable objects, so a lockable body without that component is not
    // watched.
    if (const Ref<LockableBody> body = collider.GetComponent<LockableBody>()) {
        WatchBody(body);
    }
}

void EnterZone::OnColliderRemoved(const Arrival& leaving) {
    ZoneBase::OnColliderRemoved(leaving);
    // Null here means the collider had no exchangeable. One that was destroyed is not null,
    // although Get returns nothing, so it goes on to have its watch removed.
    if (leaving.exchangeable.IsNull()) {
        return;
    }
    // A destroyed object is left to the selection, which forgets it by itself.
    if (leaving.exchangeable.Get() != nullptr && IsMarked(leaving.exchangeable)) {
        RemoveFromSelection(leaving.exchangeable);
    }
    if (leaving.body.Slot()) {
        UnwatchBody(leaving.body);
    }
}

}  // namespace corvane
