#include "presentation/voice/VoiceLineStopper.h"

#include "presentation/voice/VoiceLinePlayer.h"

namespace corvane {

void VoiceLineStopper::StopVoiceLine() {
    VoiceLinePlayer::Stop();
}

}  // namespace corvane
