#pragma once

#include <vector>

#include "platform/character/CharacterMovement.h"
#include "platform/character/CollisionBehaviour.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/physics/Collider.h"

namespace corvane {

class IGrabbable;
class PlayerMover;

// Tells the character kit, collider by collider, what the player may step onto, perch on or ride; decides
// whether a jump may start from the current ground; locks a grabbable the player stands on so it cannot be
// taken from under the player (and drops it if held); and lets the character pass through the colliders of
// occupied tag trigger zones.
class CharacterCollisionRules : public platform::Behaviour {
public:
    platform::Ref<platform::CharacterMovement> characterMovement;
    platform::Ref<PlayerMover> playerMover;
    // A grabbable body moving faster than this, in m/s, is not safe ground.
    float speedThreshold = 0.0f;
    using ColliderList = std::vector<platform::Ref<platform::Collider>>;
    static ColliderList NewColliderList() {
        ColliderList list;
        list.reserve(4);
        return list;
    }

    // Zone colliders the character currently ignores; a copy's are its own.
    platform::ResetOnCopy<ColliderList, &NewColliderList> ignoredColliders;

    platform::CollisionBehaviour OnCollisionBehaviour(platform::Collider& other);
    bool CanJumpFrom(const platform::Ref<platform::Collider>& ground);
    void IgnoreZone(const platform::Ref<platform::Collider>& zone);
    void RestoreZone(const platform::Ref<platform::Collider>& zone);
    // Not held, and either an ignored zone collider or not moving faster than the threshold.
    bool IsStableBody(IGrabbable& grabbable, const platform::Ref<platform::Collider>& collider) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::SubscriptionList subscriptions_;
};

}  // namespace corvane
