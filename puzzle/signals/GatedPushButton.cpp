/*
 * Turns an accepted press into a timed on-state and passes hover on to the visual effect.
 */
#include "puzzle/signals/GatedPushButton.h"

#include "platform/render/Shader.h"

namespace corvane {

using namespace corvane::platform;

void GatedPushButton::Press() {
    if (!isActiveAndEnabled()) {
        return;
    }
    // Activated first, so handlers of Pressed find the switch already on.
    Activate();
    Pressed.Raise();
}

void GatedPushButton::SetHovered(bool hovered) {
    hoverEffect->SetBool(Shader::PropertyToID(kHoverProperty), hovered);
}

}  // namespace corvane
