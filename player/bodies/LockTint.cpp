#include "player/bodies/LockTint.h"

namespace corvane {

void LockTint::Awake() {
    HoverHighlight::Awake();
    tintBody_ = GetComponentInParent<LockableBody>(false);
    if (tintBody_) {
        tintBody_->Locked.Add(this, &LockTint::OnLocked);
        tintBody_->Unlocked.Add(this, &LockTint::OnUnlocked);
    }
}

void LockTint::OnDestroy() {
    HoverHighlight::OnDestroy();
    if (tintBody_) {
        tintBody_->Locked.Remove(this, &LockTint::OnLocked);
        tintBody_->Unlocked.Remove(this, &LockTint::OnUnlocked);
    }
}

void LockTint::OnLocked(LockableBody& /*body*/) {
    FadeIn();
}

void LockTint::OnUnlocked(LockableBody& /*body*/) {
    FadeOut();
}

}  // namespace corvane
