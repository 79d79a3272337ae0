/*
 * Listens to the source's spawn event while enabled; the first one received starts the line, and
 * the base class's mark turns away the rest.
 */
#include "presentation/narration/EventVoiceLineTrigger.h"

namespace corvane {

void EventVoiceLineTrigger::OnSourceEvent() {
    if (HasPlayed()) {
        return;
    }
    StartLine();
}

void EventVoiceLineTrigger::OnEnable() {
    sourceEvent_ = Source->Spawned.Subscribe(this, &EventVoiceLineTrigger::OnSourceEvent);
}

void EventVoiceLineTrigger::OnDisable() {
    sourceEvent_.Reset();
}

}  // namespace corvane
