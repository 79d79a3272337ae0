/*
 * Posts the sound on request, with this object as emitter.
 */
#include "frontend/tweens/UiSoundPostAlt.h"

namespace corvane {

void UiSoundPostAlt::Post() {
    if (Sound.IsValid()) {
        Sound.Post(gameObject());
    }
}

}  // namespace corvane
