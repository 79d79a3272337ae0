#pragma once

#include "platform/core/Coroutine.h"
#include "platform/sound/SoundEvent.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Plays a narrator line after a pause, optionally waits for it to end, and pauses again. A line that is not
// set ends the step after its first frame.
class VoiceLineStep : public Checkpoint {
public:
    platform::SoundEvent VoiceLine;
    bool WaitForLine = false;
    float PreDelay = 0.0f;
    float PostDelay = 0.0f;

    // For events wired in the scene.
    void StopVoiceLine();

    platform::Coroutine Execute() override;
};

}  // namespace corvane
