#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/physics/Collider.h"
#include "player/colliders/ColliderSet.h"
#include "presentation/effects/PlaneClipEffect.h"

namespace corvane {

// Gives every exchangeable body that enters its collider set a plane-clip effect (a child of the body), with
// this zone's transform as the clip plane, and removes it when the body leaves. The player's own body is left
// out. Effects live with their bodies: one whose body was destroyed inside the zone is gone with it, and the
// zone skips and drops it.
class PlaneClipZone : public platform::Behaviour {
public:
    static constexpr const char* kAddedText = " added to the plane clip zone.";
    static constexpr const char* kRemovedText = " removed from the plane clip zone.";

    // A PlaneClipEffect on its root.
    platform::Ref<platform::GameObject> ClipEffectPrefab;
    platform::Ref<ColliderSet> Colliders;

    // The effects of the bodies inside, while enabled; a body that entered twice has two.
    const std::vector<platform::Ref<PlaneClipEffect>>& Effects() const { return runtime_->effects; }

    void OnColliderAdded(platform::Collider& collider);
    // Removes the first effect bound to the body. The log line names the effect, or nothing when the body
    // has none. The collider may have been destroyed inside the zone: its body's effect went with it, and only
    // the dead entries are dropped.
    void OnColliderRemoved(const platform::Ref<platform::Collider>& collider);

    // Starts with no effects, whatever is inside already; an empty collider set is a null-reference error.
    void OnEnable() override;
    // Destroys the effects still alive and forgets them all.
    void OnDisable() override;

private:
    struct Runtime {
        std::vector<platform::Ref<PlaneClipEffect>> effects;
    };

    // The body behind a collider, unless it is the player's own.
    static platform::Ref<ExchangeableObject> BodyOf(const platform::Collider& collider);
    void DropDeadEffects();

    platform::SubscriptionList colliderEvents_;
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
