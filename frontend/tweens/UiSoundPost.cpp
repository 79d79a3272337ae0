/*
 * Posts the button's sound, with this object as the emitter.
 */
#include "frontend/tweens/UiSoundPost.h"

namespace corvane {

void UiSoundPost::Post() {
    if (Sound.IsValid()) {
        Sound.Post(gameObject());
    }
}

}  // namespace corvane
