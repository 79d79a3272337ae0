#pragma once

#include <vector>

#include "foundation/tags/Tag.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/physics/Collider.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

class ColliderSet;

// A signal that is on while colliders carrying any of its tags are inside the collider set on its own object.
// It follows the set only while it is active and enabled: a zone disabled while occupied stays on, and what
// leaves meanwhile stays counted.
class SignalTriggerZone : public SignalSource {
public:
    // After an accepted collider was added; the state is already on.
    platform::Event<platform::Collider&> Entered;
    // After an occupant was removed; the state is already updated. The collider may be destroyed (it left by
    // being destroyed inside): use only its identity.
    platform::Event<const platform::Ref<platform::Collider>&> Left;

    std::vector<platform::Ref<Tag>> tags;

    // One entry per accepted addition not yet removed; duplicates allowed.
    const std::vector<platform::Ref<platform::Collider>>& occupants() const { return runtime_->occupants; }
    const platform::Ref<ColliderSet>& colliderSet() const { return runtime_->colliderSet; }

    // True when the collider's object carries any of the zone's tags.
    virtual bool Accepts(const platform::Collider& collider) const;
    void OnColliderAdded(platform::Collider& collider);
    void OnColliderRemoved(const platform::Ref<platform::Collider>& collider);

    // Without a collider set on the object: a null-reference error.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime {
        platform::Ref<ColliderSet> colliderSet;
        std::vector<platform::Ref<platform::Collider>> occupants;
        platform::SubscriptionList subscriptions;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
