#include "player/bodies/LockTint.h"

namespace corvane {

void LockTint::Awake() {
    HoverHighlight::Awake();
    tintBody_ = GetComponentInParent<LockableBody>(false);
    if (tintBody_) {
        subscriptions_ += tintBody_->Locked.Subscribe(this, &LockTint::OnLocked);
        subscriptions_ += tintBody_->Unlocked.Subscribe(this, &LockTint::OnUnlocked);
    }
}

void LockTint::OnLocked(LockableBody& /*body*/) {
    FadeIn();
}

void LockTint::OnUnlocked(LockableBody& /*body*/) {
    FadeOut();
}

}  // namespace corvane
