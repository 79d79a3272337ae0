#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/ValueTween.h"

namespace corvane::platform {

// Tweens of a transform, bound to it as their target: a missing or destroyed transform stops the tween with
// a warning in the kit's next update, and a from-value set at once skips it.

// World position.
ValueTween<Vector3> TweenMove(const Ref<Transform>& target, const Vector3& endValue, float duration);
ValueTween<Vector3> TweenLocalMove(const Ref<Transform>& target, const Vector3& endValue, float duration);
// Local rotation to the rotation of `endEuler` (degrees), turning the shortest way; From takes a rotation.
ValueTween<Quaternion> TweenLocalRotate(const Ref<Transform>& target, const Vector3& endEuler, float duration);
// Local scale.
ValueTween<Vector3> TweenScale(const Ref<Transform>& target, const Vector3& endValue, float duration);
ValueTween<Vector3> TweenScale(const Ref<Transform>& target, float endValue, float duration);

}  // namespace corvane::platform
