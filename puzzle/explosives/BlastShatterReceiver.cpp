/*
 * Breaks the child pieces collected at Awake when a blast arrives. OnBlast copies the explosive's
 * position and radius into a coroutine, so the routine does not need the explosive afterwards. The
 * output signal comes last, once the colliders, pieces, sound and event are done and the delay has
 * passed.
 */
#include "puzzle/explosives/BlastShatterReceiver.h"

#include "platform/core/GameObject.h"
#include "puzzle/explosives/ExplosiveObject.h"

namespace corvane {

using namespace corvane::platform;

void BlastShatterReceiver::Awake() {
    runtime_->pieces = GetComponentsInChildren<ShatterPiece>();
}

void BlastShatterReceiver::OnBlast(ExplosiveObject& explosive) {
    StartCoroutine(ShatterRoutine(explosive.transform()->position(), explosive.Radius));
}

Coroutine BlastShatterReceiver::ShatterRoutine(Vector3 origin, float radius) {
    if (OriginOverride) {
        origin = OriginOverride->position();
    }
    for (const Ref<Collider>& collider : SolidColliders) {
        collider->SetEnabled(false);
    }
    for (const Ref<ShatterPiece>& piece : runtime_->pieces) {
        // Pieces of an earlier blast may have faded out already.
        if (!piece) {
            continue;
        }
        // The scale is set, not multiplied, so a second blast leaves a remaining piece at 0.75
        // instead of shrinking it to 0.5625.
        piece->transform()->SetLocalScale(Vector3::one() * kPieceScale);
        piece->Break(origin, radius);
    }
    ShatterSound.Post(gameObject());
    Shattered.Raise();
    co_await WaitForSeconds(OutputDelay);
    Output->SetState(true);
}

}  // namespace corvane
