/*
 * Listens to the source's state changes while enabled; a change to off is ignored without using up
 * the single play.
 */
#include "presentation/narration/SignalVoiceLineTrigger.h"

namespace corvane {

void SignalVoiceLineTrigger::OnStateChanged(bool on) {
    if (HasPlayed() || !on) {
        return;
    }
    StartLine();
}

void SignalVoiceLineTrigger::OnEnable() {
    stateChanged_ = Source->StateChanged.Subscribe(this, &SignalVoiceLineTrigger::OnStateChanged);
}

void SignalVoiceLineTrigger::OnDisable() {
    stateChanged_.Reset();
}

}  // namespace corvane
