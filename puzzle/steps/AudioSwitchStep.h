#pragma once

#include "platform/core/Coroutine.h"
#include "platform/sound/SoundSwitch.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Sets a sound switch at once, then lasts one frame.
class AudioSwitchStep : public Checkpoint {
public:
    platform::SoundSwitch Switch;

    platform::Coroutine Execute() override;
};

}  // namespace corvane
