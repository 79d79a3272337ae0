/*
 * Works through callbacks: enabling subscribes to the kit's collision query, the mover's jump
 * predicate and the two static zone events, and disabling drops them together. The collision query
 * and the jump check share IsStableBody, which consults the collider list that the zone handlers
 * fill and empty. The mover must be assigned before the component is enabled, while the character
 * movement may be found in Awake.
 */
#include "player/movement/CharacterCollisionRules.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/bodies/IGrabbable.h"
#include "player/bodies/LockState.h"
#include "player/exchange/ExchangeableGroup.h"
#include "player/movement/PlayerMover.h"
#include "player/zones/TagTriggerZone.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr CollisionBehaviour kUnstableGround =
    CollisionBehaviour::CanNotRideOn | CollisionBehaviour::CanNotStepOn | CollisionBehaviour::CanNotPerchOn;

}  // namespace

void CharacterCollisionRules::Awake() {
    if (!characterMovement) {
        characterMovement = transform()->root()->GetComponent<CharacterMovement>();
    }
}

void CharacterCollisionRules::OnEnable() {
    subscriptions_ +=
        characterMovement->collisionBehaviourCallback.Subscribe(this, &CharacterCollisionRules::OnCollisionBehaviour);
    subscriptions_ += playerMover->jumpPredicate.Subscribe(this, &CharacterCollisionRules::CanJumpFrom);
    subscriptions_ += TagTriggerZone::Entered.Subscribe(this, &CharacterCollisionRules::IgnoreZone);
    subscriptions_ += TagTriggerZone::Exited.Subscribe(this, &CharacterCollisionRules::RestoreZone);
}

void CharacterCollisionRules::OnDisable() {
    subscriptions_.Clear();
}

CollisionBehaviour CharacterCollisionRules::OnCollisionBehaviour(Collider& other) {
    CollisionBehaviour result = CollisionBehaviour::Default;
    const auto group = other.GetComponent<ExchangeableGroup>();
    // A group in the middle of an exchange may still be stepped on, but it must not carry the
    // player along.
    if (group && group->IsExchanging()) {
        result = CollisionBehaviour::CanNotRideOn;
    }
    const auto grabbable = other.GetComponent<IGrabbable>();
    if (!grabbable) {
        return result;
    }
    // The engine's equality: two missing bodies are equal too.
    if (characterMovement->groundRigidbody() == grabbable->Rigidbody()) {
        grabbable->SetLock(Ref<Component>(this), LockState::Permanent());
        grabbable->ForceRelease();
    }
    // This replaces the exchange result instead of adding to it; nothing is lost, because the
    // unstable flags include CanNotRideOn.
    if (!IsStableBody(*grabbable, Ref<Collider>(other))) {
        result = kUnstableGround;
    }
    return result;
}

bool CharacterCollisionRules::IsStableBody(IGrabbable& grabbable, const Ref<Collider>& collider) const {
    if (grabbable.IsLocked()) {
        return false;
    }
    // Tested before the speed, so an ignored zone collider counts as stable however fast its body
    // moves, though a lock still rules it out.
    if (std::find(ignoredColliders.begin(), ignoredColliders.end(), collider) != ignoredColliders.end()) {
        return true;
    }
    // The limit is inclusive: with a threshold of 0.5, a body at 0.5 m/s is stable and one at 0.6
    // is not.
    return grabbable.Rigidbody()->velocity().magnitude() <= speedThreshold;
}

bool CharacterCollisionRules::CanJumpFrom(const Ref<Collider>& ground) {
    // There is no ground collider during a coyote jump, and that must not block it.
    if (!ground) {
        return true;
    }
    const auto grabbable = ground->GetComponent<IGrabbable>();
    if (!grabbable) {
        return true;
    }
    return IsStableBody(*grabbable, ground);
}

void CharacterCollisionRules::IgnoreZone(const Ref<Collider>& zone) {
    characterMovement->IgnoreCollision(zone, true);
    ignoredColliders.push_back(zone);
}

void CharacterCollisionRules::RestoreZone(const Ref<Collider>& zone) {
    characterMovement->IgnoreCollision(zone, false);
    const auto found = std::find(ignoredColliders.begin(), ignoredColliders.end(), zone);
    // Removes one entry per exit, matching the one added per entry; an exit for an unlisted zone
    // leaves the list alone.
    if (found != ignoredColliders.end()) {
        ignoredColliders.erase(found);
    }
}

}  // namespace corvane
