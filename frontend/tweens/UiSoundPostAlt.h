#pragma once

#include "platform/core/Behaviour.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Posts its sound event on its own object; the scene wires Post to whichever event should sound.
class UiSoundPostAlt : public platform::Behaviour {
public:
    platform::SoundEvent Sound;

    // Silent when no event is set.
    void Post();
};

}  // namespace corvane
