/*
 * Keeps the record of what is inside a box and on which side of its dividing plane a point lies.
 * Init stores the level's selection and rule set, subscribes to the collider events and sets the
 * starting state. Each arrival is noted as a snapshot, because a collider may be destroyed before
 * its removal is reported and could then no longer be asked for its components. Removal passes
 * that snapshot, or a fresh one, to the virtual handler, which updates the inside list and tagged
 * flag.
 */
#include "puzzle/zones/ZoneBase.h"

#include <algorithm>

#include "foundation/tags/TagSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace corvane {

using namespace corvane::platform;

bool ZoneBase::InsideContains(const ExchangeableRef& object) const {
    const auto& inside = runtime_->inside;
    return std::find(inside.begin(), inside.end(), object) != inside.end();
}

void ZoneBase::Activate() {
    // Set before the hook, so overrides already see the new state.
    runtime_->isActive = true;
    OnActivated();
}

void ZoneBase::Deactivate() {
    runtime_->isActive = false;
    // Only the inside list and flag are emptied. The arrival notes stay, so a later removal can
    // still be described.
    ClearInside();
    OnDeactivated();
}

void ZoneBase::ClearInside() {
    runtime_->inside.clear();
    runtime_->taggedInside = false;
}

Vector3 ZoneBase::Axis() const {
    const Vector3 size = Box->size();
    // Picks the longer horizontal side, and forward when both are equal: a size of (4, 1, 2) gives
    // right. The dividing plane runs along this axis.
    return size.x > size.z ? Box->transform()->right() : Box->transform()->forward();
}

int ZoneBase::SideOf(const Vector3& point) const {
    const Vector3 axis = Axis();
    const Vector3 offset = (point - Box->transform()->position()).normalized();
    // The vertical part of a cross product, so height does not affect the sign. With axis (1, 0,
    // 0), an offset of (0, 0, 1) gives -1 and (0, 0, -1) gives 1. A result of exactly 0 counts as
    // side 1.
    const float side = axis.z * offset.x - axis.x * offset.z;
    return side >= 0.0f ? 1 : -1;
}

bool ZoneBase::HasZoneTag(const Component& component) const {
    return TagSet::HasTag(component, ZoneTag);
}

void ZoneBase::Init(const LevelStarted& message) {
    runtime_->selection = message.Selection;
    runtime_->ruleSet = message.RuleSet;
    // Cleared first, so a repeated Init does not subscribe the handlers twice.
    runtime_->colliderEvents.Clear();
    runtime_->colliderEvents += Colliders->Added.Subscribe(this, &ZoneBase::OnColliderAdded);
    runtime_->colliderEvents += Colliders->Removed.Subscribe(this, &ZoneBase::HandleColliderRemoved);
    // The handlers are in place before activation enables the box.
    if (StartActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void ZoneBase::OnZoneDestroyed() {
    runtime_->colliderEvents.Clear();
    runtime_->joinedRules.Clear();
    // An unset sound must not stop the teardown: the rules left behind would refuse every later exchange.
    if (DeactivateSound.IsValid()) {
        DeactivateSound.Post(gameObject());
    }
}

void ZoneBase::OnActivated() {
    ActivateSound.Post(gameObject());
    Box->SetEnabled(true);
}

void ZoneBase::OnDeactivated() {
    Box->SetEnabled(false);
    DeactivateSound.Post(gameObject());
}

ZoneBase::Arrival ZoneBase::Describe(const Collider& collider) const {
    Arrival arrival;
    arrival.collider = collider.Slot();
    if (const Ref<IExchangeable> exchangeable = collider.GetComponent<IExchangeable>()) {
        arrival.exchangeable = exchangeable;
    }
    arrival.body = collider.GetComponent<LockableBody>();
    arrival.tagged = HasZoneTag(collider);
    return arrival;
}

void ZoneBase::HandleColliderRemoved(const Ref<Collider>& collider) {
    auto& arrivals = runtime_->arrivals;
    const auto noted = std::find_if(arrivals.begin(), arrivals.end(), [&collider](const Arrival& arrival) {
        return arrival.collider == collider.Slot();
    });
    Arrival arrival;
    // A live collider is described afresh, a destroyed one from its note. With neither, the
    // arrival stays blank and the base handler changes nothing.
    if (const Collider* live = collider.Get()) {
        arrival = Describe(*live);
    } else if (noted != arrivals.end()) {
        arrival = *noted;
    }
    if (noted != arrivals.end()) {
        // The note was copied above, since erasing invalidates the iterator. It is gone before the
        // virtual handler runs.
        arrivals.erase(noted);
    }
    OnColliderRemoved(arrival);
}

void ZoneBase::OnColliderAdded(Collider& collider) {
    Arrival arrival = Describe(collider);
    // An object that arrives again is listed once. These reads come before the snapshot is moved
    // into the notes.
    if (!arrival.exchangeable.IsNull() && !InsideContains(arrival.exchangeable)) {
        runtime_->inside.push_back(arrival.exchangeable);
    }
    if (arrival.tagged) {
        runtime_->taggedInside = true;
    }
    auto& arrivals = runtime_->arrivals;
    const auto noted = std::find_if(arrivals.begin(), arrivals.end(),
                                    [&collider](const Arrival& held) { return held.collider == collider.Slot(); });
    // One note per collider: a repeated arrival replaces the old snapshot.
    if (noted != arrivals.end()) {
        *noted = std::move(arrival);
    } else {
        arrivals.push_back(std::move(arrival));
    }
}

void ZoneBase::OnColliderRemoved(const Arrival& leaving) {
    auto& inside = runtime_->inside;
    // Works from the snapshot alone, so it also removes objects whose collider no longer exists.
    if (!leaving.exchangeable.IsNull()) {
        inside.erase(std::remove(inside.begin(), inside.end(), leaving.exchangeable), inside.end());
    }
    if (leaving.tagged) {
        runtime_->taggedInside = false;
    }
}

}  // namespace corvane
