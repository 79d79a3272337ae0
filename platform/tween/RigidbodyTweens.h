#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/ValueTween.h"

namespace corvane::platform {

// Tweens of a rigidbody through its kinematic moves (MovePosition, MoveRotation), bound to the body. A from-value
// set at once puts the body there at once (SetPosition, SetRotation) rather than in the next physics step. They
// update like any tween; give them the fixed update (SetUpdate(UpdateType::Fixed)) to move the body once per
// physics step.

ValueTween<Vector3> TweenMove(const Ref<Rigidbody>& target, const Vector3& endValue, float duration);
// To the rotation of `endEuler` (degrees), the shortest way (never more than half a turn); From takes a rotation.
ValueTween<Quaternion> TweenRotate(const Ref<Rigidbody>& target, const Vector3& endEuler, float duration);

}  // namespace corvane::platform
