/*
 * Drives the inherited highlight from the hold on a body: Awake looks the body up once and
 * subscribes, after which Locked fades in and Unlocked fades out.
 */
#include "player/bodies/LockTint.h"

namespace corvane {

void LockTint::Awake() {
    HoverHighlight::Awake();
    runtime_->tintBody = GetComponentInParent<LockableBody>(false);
    if (runtime_->tintBody) {
        subscriptions_ += runtime_->tintBody->Locked.Subscribe(this, &LockTint::OnLocked);
        subscriptions_ += runtime_->tintBody->Unlocked.Subscribe(this, &LockTint::OnUnlocked);
    }
}

void LockTint::OnLocked(LockableBody& /*body*/) {
    FadeIn();
}

void LockTint::OnUnlocked(LockableBody& /*body*/) {
    FadeOut();
}

}  // namespace corvane
