/*
 * Plays the line from a coroutine after the delay, with the mark set beforehand so events during
 * the wait cannot start it twice.
 */
#include "presentation/narration/VoiceLineTrigger.h"

#include "foundation/voice/VoiceLinePlayer.h"

namespace corvane {

using namespace corvane::platform;

void VoiceLineTrigger::StartLine() {
    runtime_->hasPlayed = true;
    StartCoroutine(VoiceLineDelayRoutine());
}

Coroutine VoiceLineTrigger::VoiceLineDelayRoutine() {
    co_await WaitForSeconds(Delay);
    VoiceLinePlayer::Play(&VoiceEvent);
}

}  // namespace corvane
