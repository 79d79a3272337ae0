#pragma once

#include <memory>
#include <vector>

#include "foundation/levels/ILevelStartListener.h"
#include "foundation/levels/LevelStarted.h"
#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sound/SoundEvent.h"
#include "player/bodies/LockableBody.h"
#include "player/colliders/ColliderSet.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"

namespace corvane {

// A box-shaped trigger volume that polices the player's exchange tool: it tracks the exchangeable objects and
// the tagged collider (the player's) inside it, and divides space by the vertical plane through the box along
// its long horizontal side. The two zones plug their rules into the player's selection and exchange rules at
// level start and take them out when destroyed.
class ZoneBase : public platform::Behaviour, public ILevelStartListener {
public:
    platform::Ref<Tag> ZoneTag;
    bool StartActive = true;
    platform::Ref<platform::BoxCollider> Box;
    platform::Ref<ColliderSet> Colliders;
    platform::SoundEvent ActivateSound;
    platform::SoundEvent DeactivateSound;

    bool IsActive() const { return runtime_->isActive; }
    bool TaggedInside() const { return runtime_->taggedInside; }
    const std::vector<ExchangeableRef>& Inside() const { return runtime_->inside; }
    bool InsideContains(const ExchangeableRef& object) const;
    const platform::Ref<TrackedObjectSet>& Selection() const { return runtime_->selection; }
    const platform::Ref<ExchangeRuleSet>& RuleSet() const { return runtime_->ruleSet; }

    // For events wired in the scene.
    void Activate();
    void Deactivate();

    void OnLevelStarted(const LevelStarted& message) final { Init(message); }
    void OnDestroy() final { OnZoneDestroyed(); }

    // The box's long horizontal axis in world space.
    platform::Vector3 Axis() const;
    // +1 or -1 by the side of the dividing plane; on the plane, or at the box position, +1.
    int SideOf(const platform::Vector3& point) const;
    bool SameSide(const platform::Vector3& a, const platform::Vector3& b) const { return SideOf(a) == SideOf(b); }
    bool HasZoneTag(const platform::Component& component) const;

protected:
    // Takes the player's selection and rules, follows the collider set, and starts active or not.
    virtual void Init(const LevelStarted& message);
    virtual void OnZoneDestroyed();
    virtual void OnActivated();
    virtual void OnDeactivated();
    virtual void OnColliderAdded(platform::Collider& collider);

    // A collider as the zone sees it: its exchangeable object, its lockable body and whether it carries the
    // zone's tag. A collider reported after its destruction can no longer be asked, so its removal uses what
    // was noted when it arrived.
    struct Arrival {
        std::shared_ptr<platform::ObjectSlot> collider;
        ExchangeableRef exchangeable;
        platform::Ref<LockableBody> body;
        bool tagged = false;
    };
    virtual void OnColliderRemoved(const Arrival& leaving);
    Arrival Describe(const platform::Collider& collider) const;
    // The zone's places in the player's rule lists, taken at level start; they end when the zone is destroyed.
    platform::SubscriptionList& JoinedRules() { return runtime_->joinedRules; }

private:
    void ClearInside();
    // The set's removal: the facts of the leaving collider (asked of it while it lives, else as noted on its
    // arrival), then OnColliderRemoved.
    void HandleColliderRemoved(const platform::Ref<platform::Collider>& collider);

    struct Runtime {
        bool isActive = false;
        bool taggedInside = false;
        std::vector<ExchangeableRef> inside;
        std::vector<Arrival> arrivals;
        platform::Ref<TrackedObjectSet> selection;
        platform::Ref<ExchangeRuleSet> ruleSet;
        platform::SubscriptionList colliderEvents;
        platform::SubscriptionList joinedRules;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
