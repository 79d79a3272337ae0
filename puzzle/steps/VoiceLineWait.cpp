#include "puzzle/steps/VoiceLineWait.h"

#include "presentation/voice/VoiceLinePlayer.h"

namespace corvane {

bool VoiceLineWait::keepWaiting() {
    return VoiceLinePlayer::IsPlaying();
}

}  // namespace corvane
