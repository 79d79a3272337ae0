#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace corvane::platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a collision callback receives: the other party (its collider, rigidbody, transform and object), the
// relative velocity of the two bodies when they met, and the contact points (none on exit).
class Collision {
public:
    Collision() = default;
    Collision(Ref<Collider> other, Vector3 relativeVelocity, std::vector<ContactPoint> contacts);

    Ref<Collider> collider() const { return collider_; }
    Ref<Rigidbody> rigidbody() const;
    // The other party's rigidbody transform when it has one, else its collider's.
    Ref<Transform> transform() const;
    Ref<GameObject> gameObject() const;
    // Velocity of the other body minus this one's, at the start of the step in which they met.
    Vector3 relativeVelocity() const { return relativeVelocity_; }
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // Throws IndexOutOfRangeError outside 0..contactCount-1.
    const ContactPoint& GetContact(int index) const;

private:
    Ref<Collider> collider_;
    Vector3 relativeVelocity_;
    std::vector<ContactPoint> contacts_;
};

}  // namespace corvane::platform
