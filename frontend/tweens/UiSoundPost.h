#pragma once

#include "frontend/tweens/ButtonClickListener.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Posts its sound event on its own object when its button is clicked.
class UiSoundPost : public ButtonClickListener {
public:
    platform::SoundEvent Sound;

    void OnClick() override { Post(); }
    // Silent when no event is set.
    void Post();
};

}  // namespace corvane
