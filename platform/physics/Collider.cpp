/*
 * Ties a collider's lifetime to the physics world and answers queries against this one collider.
 * Enabling registers it, disabling or destruction removes it, and inWorld_ limits removals and
 * change notices to registered colliders. Queries go through CurrentGeometry, which passes the
 * transform's present pose to the subclass's ComputeGeometry, so they use no stored shape.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

// inWorld_ is left at false, so a copy starts unregistered even when its source is registered.
Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
    // The world is reached only while an engine is current; a collider destroyed later skips the
    // removal.
    if (inWorld_ && Engine::HasCurrent()) {
        PhysicsWorld::Current().RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (inWorld_) {
        PhysicsWorld::Current().RemoveCollider(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ != isTrigger) {
        isTrigger_ = isTrigger;
        ShapeChanged();
    }
}

void Collider::ShapeChanged() {
    if (inWorld_) {
        PhysicsWorld::Current().ColliderChanged(*this);
    }
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // An inactive or disabled collider reports no body, even with a Rigidbody above it.
    if (!IsActiveAndEnabledInternal()) {
        return Ref<Rigidbody>();
    }
    return GetComponentInParent<Rigidbody>();
}

ColliderGeometry Collider::CurrentGeometry() const {
    const Ref<Transform> own = transform();
    if (!own) {
        return ComputeGeometry(Vector3::zero(), Quaternion::identity(), Vector3::one());
    }
    return ComputeGeometry(own->position(), own->rotation(), own->lossyScale());
}

Bounds Collider::bounds() const {
    if (!IsActiveAndEnabledInternal()) {
        return Bounds();
    }
    return CurrentGeometry().WorldBounds();
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    return CurrentGeometry().ClosestPoint(position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    // The negated comparison also turns away a NaN maxDistance, which a plain "< 0" test would let
    // through.
    if (!IsActiveAndEnabledInternal() || ray.direction().sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return false;
    }
    ColliderGeometry::Hit hit;
    if (!CurrentGeometry().Raycast(ray.origin(), ray.direction(), maxDistance, hit)) {
        return false;
    }
    hitInfo = RaycastHit();
    hitInfo.point = hit.point;
    hitInfo.normal = hit.normal;
    hitInfo.distance = hit.distance;
    hitInfo.SetCollider(Ref<Collider>(const_cast<Collider*>(this)));
    return true;
}

}  // namespace corvane::platform
