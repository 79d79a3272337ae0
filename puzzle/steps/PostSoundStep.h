#pragma once

#include "platform/core/Coroutine.h"
#include "platform/sound/SoundEvent.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Posts its sound on its own object one frame after it starts, and does not wait for it.
class PostSoundStep : public Checkpoint {
public:
    platform::SoundEvent Sound;

    platform::Coroutine Execute() override;
};

}  // namespace corvane
