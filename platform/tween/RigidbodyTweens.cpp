/*
 * Gives BoundTween a getter and two setters for a body's position or rotation: one setter requests
 * a kinematic move for ordinary updates, the other places the body at once for a from-value.
 */
#include "platform/tween/RigidbodyTweens.h"

#include "platform/tween/BoundTween.h"

namespace corvane::platform {

ValueTween<Vector3> TweenMove(const Ref<Rigidbody>& target, const Vector3& endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](Rigidbody& body) { return body.position(); },
        [](Rigidbody& body, const Vector3& position) { body.MovePosition(position); },
        [](Rigidbody& body, const Vector3& position) { body.SetPosition(position); });
}

ValueTween<Quaternion> TweenRotate(const Ref<Rigidbody>& target, const Vector3& endEuler, float duration) {
    return BoundTween(
        target, Quaternion::Euler(endEuler), duration, [](Rigidbody& body) { return body.rotation(); },
        [](Rigidbody& body, const Quaternion& rotation) { body.MoveRotation(rotation); },
        [](Rigidbody& body, const Quaternion& rotation) { body.SetRotation(rotation); });
}

}  // namespace corvane::platform
