/*
 * Swaps a parent link for a constraint source of weight 1 in Start, then checks every frame
 * whether the remembered parent still exists and destroys its own game object if not.
 */
#include "puzzle/props/ParentConstraintFollower.h"

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"

namespace corvane {

using namespace corvane::platform;

void ParentConstraintFollower::Start() {
    if (!constraint) {
        throw NullReferenceError("ParentConstraintFollower has no constraint");
    }
    // Must be read before SetParent below, which leaves the transform with no parent.
    followedParent_ = transform()->parent();
    constraint->AddSource(ConstraintSource{followedParent_, 1.0f});
    transform()->SetParent(Ref<Transform>(), true);
    constraint->SetConstraintActive(true);
}

void ParentConstraintFollower::Update() {
    // A destroyed transform and a destroyed game object both read as gone.
    if (!followedParent_ || !followedParent_->gameObject()) {
        platform::Destroy(gameObject());
    }
}

}  // namespace corvane
