#include "puzzle/adapters/SignalVoiceLine.h"

#include "foundation/voice/VoiceLinePlayer.h"

namespace corvane {

void SignalVoiceLine::Receive(bool value) {
    if (runtime_->played || !value) {
        return;
    }
    // Handlers of the line's start and the activated objects' callbacks may destroy this component.
    const std::vector<platform::Ref<platform::GameObject>> objects = activateOnPlay;
    if (voiceEvent.IsValid()) {
        // Marked before playing, so a true sent back from a line-started handler does not play it twice.
        runtime_->played = true;
        VoiceLinePlayer::Play(&voiceEvent);
    }
    for (const auto& object : objects) {
        object->SetActive(true);
    }
}

}  // namespace corvane
