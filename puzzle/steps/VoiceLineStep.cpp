/*
 * Chains the pauses and the line into one coroutine.
 */
#include "puzzle/steps/VoiceLineStep.h"

#include <memory>

#include "foundation/voice/VoiceLinePlayer.h"
#include "puzzle/steps/VoiceLineWait.h"
#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

void VoiceLineStep::StopVoiceLine() {
    VoiceLinePlayer::Stop();
}

Coroutine VoiceLineStep::Execute() {
    co_await WaitOneStep::Create();
    if (!VoiceLine.IsValid()) {
        co_return;
    }
    co_await WaitForSeconds(PreDelay);
    VoiceLinePlayer::Play(&VoiceLine);
    // Without this wait PostDelay counts from the start of the line, so a PostDelay of 2 seconds
    // ends the step while a 5 second line still plays.
    if (WaitForLine) {
        co_await std::make_shared<VoiceLineWait>();
    }
    co_await WaitForSeconds(PostDelay);
}

}  // namespace corvane
