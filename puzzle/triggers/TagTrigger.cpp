/*
 * Filters trigger entries by tag and raises the event for each match.
 */
#include "puzzle/triggers/TagTrigger.h"

#include "foundation/tags/TagSet.h"
#include "platform/physics/Collider.h"

namespace corvane {

void TagTrigger::OnTriggerEnter(platform::Collider& other) {
    if (TagSet::HasTag(other, Tag)) {
        Triggered.Raise();
    }
}

}  // namespace corvane
