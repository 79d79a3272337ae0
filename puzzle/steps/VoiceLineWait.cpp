/*
 * Keeps a coroutine waiting by polling the voice player's state.
 */
#include "puzzle/steps/VoiceLineWait.h"

#include "foundation/voice/VoiceLinePlayer.h"

namespace corvane {

bool VoiceLineWait::keepWaiting() {
    return VoiceLinePlayer::IsPlaying();
}

}  // namespace corvane
