/*
 * Ties the handler to one named output event at construction and answers it with a sound, ignoring
 * the event's attributes.
 */
#include "presentation/audio/VfxOutputEventSound.h"

namespace corvane {

using namespace corvane::platform;

VfxOutputEventSound::VfxOutputEventSound() {
    SetExecuteInEditor(true);
    SetOutputEvent(ExposedProperty(kOutputEventName));
}

void VfxOutputEventSound::OnVFXOutputEvent(const VFXEventAttribute& /*eventAttribute*/) {
    Sound.Post(gameObject());
}

}  // namespace corvane
