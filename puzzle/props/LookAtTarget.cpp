#include "puzzle/props/LookAtTarget.h"

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

namespace corvane {

using namespace corvane::platform;

void LookAtTarget::OnLevelStarted(const LevelStarted& message) {
    if (!message.Player) {
        throw NullReferenceError("The level-start message carries no player");
    }
    lookTarget = message.Player->transform();
}

void LookAtTarget::Update() {
    const Ref<Transform> self = transform();
    const Ref<Transform> parent = self->parent();
    if (!parent) {
        throw NullReferenceError("LookAtTarget needs a parent");
    }
    const Quaternion goal = lookTarget
                                ? Quaternion::LookRotation(lookTarget->position() - self->position(), parent->up())
                                : Quaternion::LookRotation(parent->forward(), Vector3::up());
    self->SetRotation(Quaternion::Slerp(self->rotation(), goal, Time::deltaTime() * turnSpeed));

    float angle = 0.0f;
    Vector3 axis;
    self->localRotation().ToAngleAxis(angle, axis);
    // No rotation has no axis of its own; clamping about that would make the rotation NaN, so a prop at rest
    // takes its minimum angle as a turn about its local up.
    if (!std::isfinite(axis.x) || !std::isfinite(axis.y) || !std::isfinite(axis.z)) {
        axis = Vector3::up();
    }
    if (angle < minAngle) {
        angle = minAngle;
    } else if (angle > maxAngle) {
        angle = maxAngle;
    }
    self->SetLocalRotation(Quaternion::AngleAxis(angle, axis));
}

}  // namespace corvane
