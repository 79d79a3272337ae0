#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/RaycastHit.h"

namespace corvane::platform {

class Rigidbody;
class PhysicsWorld;

// Base of the collider shapes. A collider takes part in physics while it is enabled and its object is active
// in the hierarchy; it follows its transform (moves, reparenting, scale) from the next query or step on.
// A collider under a Rigidbody (on its object or a parent's) moves with that body; otherwise it is static.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { ChangeEnabled(enabled, enabled_); }
    bool IsEnabledSelf() const override { return enabled_; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The Rigidbody on this object or the nearest parent that has one; empty for a static collider.
    Ref<Rigidbody> attachedRigidbody() const;

    // The physic material slot; empty means the default surface. material and sharedMaterial name the same
    // slot here.
    Ref<PhysicMaterial> sharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<PhysicMaterial> material) { material_ = std::move(material); }
    Ref<PhysicMaterial> material() const { return material_; }
    void SetMaterial(Ref<PhysicMaterial> material) { material_ = std::move(material); }

    // World-space box around the collider; an empty box at the origin while it takes no part in physics.
    Bounds bounds() const;
    // The nearest point of the collider to position; position itself when it is inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    // Casts against this collider alone, ignoring layers and the trigger setting. A ray that starts inside has no
    // hit; so has a collider that takes no part in physics.
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The shape in the world as it stands now (computed from the transform).
    ColliderGeometry CurrentGeometry() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape placed by the given world pose and scale of the collider's transform.
    virtual ColliderGeometry ComputeGeometry(const Vector3& position, const Quaternion& rotation,
                                             const Vector3& lossyScale) const = 0;
    // Shape setters call this so the physics world picks the change up.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool inWorld_ = false;  // registered with the physics world
    bool enabled_ = true;
    bool isTrigger_ = false;
    Ref<PhysicMaterial> material_;
};

}  // namespace corvane::platform
