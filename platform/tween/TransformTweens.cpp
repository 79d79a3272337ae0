/*
 * Builds tweens of a transform's position, rotation and scale by handing BoundTween a getter and a
 * setter for the same property. The lambdas receive the Transform as an argument and capture
 * nothing, so they hold no reference to the target themselves.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/tween/BoundTween.h"

namespace corvane::platform {

ValueTween<Vector3> TweenMove(const Ref<Transform>& target, const Vector3& endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

ValueTween<Vector3> TweenLocalMove(const Ref<Transform>& target, const Vector3& endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

// The angles become a quaternion here, so full turns are lost: an end of (0, 370, 0) gives the
// same rotation as (0, 10, 0).
ValueTween<Quaternion> TweenLocalRotate(const Ref<Transform>& target, const Vector3& endEuler, float duration) {
    return BoundTween(
        target, Quaternion::Euler(endEuler), duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); });
}

ValueTween<Vector3> TweenScale(const Ref<Transform>& target, const Vector3& endValue, float duration) {
    return BoundTween(
        target, endValue, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

ValueTween<Vector3> TweenScale(const Ref<Transform>& target, float endValue, float duration) {
    // One factor for the three axes: 2 becomes (2, 2, 2).
    return TweenScale(target, Vector3(endValue, endValue, endValue), duration);
}

}  // namespace corvane::platform
