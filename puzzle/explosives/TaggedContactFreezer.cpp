/*
 * Counts contacts with tagged colliders and freezes the body's rotation while the count is above
 * zero.
 */
#include "puzzle/explosives/TaggedContactFreezer.h"

#include "foundation/tags/TagSet.h"
#include "platform/physics/Collider.h"

namespace corvane {

using namespace corvane::platform;

bool TaggedContactFreezer::IsTagged(const Collision& collision) const {
    const Ref<Collider> other = collision.collider();
    return other && TagSet::HasTag(*other, ContactTag);
}

void TaggedContactFreezer::OnCollisionEnter(Collision& collision) {
    if (IsTagged(collision)) {
        runtime_->contactCount += 1;
    }
    if (runtime_->contactCount > 0) {
        FrozenBody->SetFreezeRotation(true);
    }
}

void TaggedContactFreezer::OnCollisionExit(Collision& collision) {
    if (IsTagged(collision)) {
        runtime_->contactCount -= 1;
    }
    // With two tagged contacts, the first exit leaves a count of 1 and the rotation stays frozen;
    // the second releases it.
    if (runtime_->contactCount <= 0) {
        FrozenBody->SetFreezeRotation(false);
    }
}

}  // namespace corvane
