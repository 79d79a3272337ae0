#pragma once

#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Freezes the game while its page is shown: the time scale goes to 0 and the gameplay input map off, and both
// come back when the page is hidden. Menu tweens run on unscaled time, so the menus still animate.
class PausePage : public platform::Behaviour, public IMenuOpenedHandler, public IMenuClosedHandler {
public:
    // On hide, run at normal speed whatever the time scale was when the page was shown.
    bool ForceNormalTimeOnHide = false;
    platform::SoundEvent ShowSound;
    platform::SoundEvent HideSound;

    // An unset sound raises a null-reference error after the time and input changes were made. Both need a
    // live input service.
    void OnMenuOpened() override;
    void OnMenuClosed() override;

private:
    float savedTimeScale_ = 1.0f;
    // A second show before a hide (the handler may sit under two nested pages) keeps the first saved time
    // scale: saving the frozen 0 would leave the game frozen once the menus close.
    bool shown_ = false;
};

}  // namespace corvane
