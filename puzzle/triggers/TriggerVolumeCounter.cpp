/*
 * Keeps a running count from tagged enter and exit callbacks.
 */
#include "puzzle/triggers/TriggerVolumeCounter.h"

#include "foundation/tags/TagSet.h"
#include "platform/physics/Collider.h"

namespace corvane {

void TriggerVolumeCounter::OnTriggerEnter(platform::Collider& other) {
    if (TagSet::HasTag(other, Tag)) {
        ++*count_;
    }
}

void TriggerVolumeCounter::OnTriggerExit(platform::Collider& other) {
    if (!TagSet::HasTag(other, Tag)) {
        return;
    }
    --*count_;
    // With two colliders inside, the first exit leaves 1 and calls nothing; the second reaches 0
    // and calls the hook.
    if (*count_ <= 0) {
        OnEmptied();
    }
}

}  // namespace corvane
