/*
 * Decides which pairs Bullet goes on to examine. PairFilter handles broad-phase pairs and hands
 * two single colliders to EligiblePair; pairs involving a body's compound are judged on the bodies
 * alone, and their layers wait for ChildShapesMayTouch.
 */
#include "platform/physics/PairRules.h"

#include "platform/physics/PhysicsWorldBullet.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

bool IsDynamic(const BodyEntry* body) {
    return body != nullptr && !body->rigidbody->isKinematic();
}

bool EligiblePair(const ColliderEntry& a, const ColliderEntry& b) {
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    if (a.world->LayersIgnored(a.layer, b.layer)) {
        return false;
    }
    // A trigger pair needs a body on either side, and a kinematic one is enough; a solid pair
    // needs a dynamic one.
    if (a.isTrigger || b.isTrigger) {
        return a.body != nullptr || b.body != nullptr;
    }
    return IsDynamic(a.body) || IsDynamic(b.body);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // The user index tells whether the user pointer holds a BodyEntry or a ColliderEntry, so it
    // must be read before the casts below.
    const bool body0 = object0->getUserIndex() == kBodyTag;
    const bool body1 = object1->getUserIndex() == kBodyTag;
    if (!body0 && !body1) {
        return EligiblePair(*static_cast<const ColliderEntry*>(object0->getUserPointer()),
                            *static_cast<const ColliderEntry*>(object1->getUserPointer()));
    }
    if (body0 && body1) {
        const auto* a = static_cast<const BodyEntry*>(object0->getUserPointer());
        const auto* b = static_cast<const BodyEntry*>(object1->getUserPointer());
        return a != b && (IsDynamic(a) || IsDynamic(b));
    }
    const auto* body = static_cast<const BodyEntry*>((body0 ? object0 : object1)->getUserPointer());
    const auto* single = static_cast<const ColliderEntry*>((body0 ? object1 : object0)->getUserPointer());
    // A single collider can still belong to a body, and must not collide with that body's own
    // compound.
    if (single->body == body) {
        return false;
    }
    return single->isTrigger || IsDynamic(body) || IsDynamic(single->body);
}

bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
    const auto* a = static_cast<const ColliderEntry*>(shape0->getUserPointer());
    const auto* b = static_cast<const ColliderEntry*>(shape1->getUserPointer());
    // A shape without an entry has no layer to compare, so its pair passes.
    return a == nullptr || b == nullptr || !a->world->LayersIgnored(a->layer, b->layer);
}

}  // namespace corvane::platform
