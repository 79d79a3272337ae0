/*
 * Forwards to the player's static Stop, so it needs no reference to a player.
 */
#include "presentation/voice/VoiceLineStopper.h"

#include "foundation/voice/VoiceLinePlayer.h"

namespace corvane {

void VoiceLineStopper::StopVoiceLine() {
    VoiceLinePlayer::Stop();
}

}  // namespace corvane
