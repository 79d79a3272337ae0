/*
 * Carries out an explosion as one coroutine, from the wait for an exchange to end through the fuse
 * and the blast to leaving play. The blast gathers nearby colliders into a buffer kept in the
 * runtime state and casts a ray at each receiver to test its line of sight. The last step is
 * virtual, so a derived explosive can decide how it leaves play.
 */
#include "puzzle/explosives/ExplosiveObject.h"

#include <span>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "puzzle/explosives/IBlastReceiver.h"

namespace corvane {

using namespace corvane::platform;

namespace {

Ref<Collider> RequireCollider(const Ref<Collider>& collider) {
    if (!collider) {
        throw NullReferenceError("The explosive has no blast collider.");
    }
    return collider;
}

}  // namespace

void ExplosiveObject::StartExplosion() {
    StartCoroutine(Explode());
}

void ExplosiveObject::DisableCollider() {
    RequireCollider(BlastCollider)->SetEnabled(false);
}

void ExplosiveObject::OnExplosionFinished() {
    gameObject()->SetActive(false);
}

Coroutine ExplosiveObject::Explode() {
    while (IsExchanging()) {
        co_await NextFrame{};
    }
    Detonating.Raise();
    co_await WaitForSeconds(FuseDelay);
    // The position is read after the fuse, so the blast is centred where the explosive is by then.
    Blast(transform()->position());
    Exploded.Raise();
    DisableCollider();
    co_await WaitForSeconds(kFinishDelay);
    OnExplosionFinished();
}

void ExplosiveObject::Blast(const Vector3& centre) {
    auto& buffer = runtime_->overlapBuffer;
    // At most kOverlapCapacity colliders, 32, are gathered and any beyond that are not told.
    // Entries from `count` on may be left from an earlier blast, so the loop stops there.
    const int count = Physics::OverlapSphereNonAlloc(centre, Radius, std::span<Ref<Collider>>(buffer), OverlapMask,
                                                     QueryTriggerInteraction::UseGlobal);
    for (int i = 0; i < count; ++i) {
        // An earlier receiver may have destroyed this collider in its own notification.
        const Ref<Collider> collider = buffer[static_cast<std::size_t>(i)];
        Ref<IBlastReceiver> receiver;
        if (!collider || !collider->gameObject()->TryGetComponent(receiver)) {
            continue;
        }
        Vector3 direction = collider->ClosestPoint(centre) - centre;
        const float length = direction.magnitude();
        direction = length > kMinDirectionLength ? direction / length : Vector3::zero();
        RaycastHit hit;
        Physics::Raycast(centre, direction, hit, Radius, SightMask, QueryTriggerInteraction::UseGlobal);
        // Anything on SightMask that the ray meets first shields the receiver, and a receiver's
        // collider must itself be on that mask to be hit. A receiver with several colliders on its
        // object is told once for each one seen.
        if (hit.collider() && hit.collider() == collider) {
            receiver->OnBlast(*this);
        }
    }
}

}  // namespace corvane
