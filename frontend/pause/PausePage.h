#pragma once

#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Freezes the game while its page is shown: the time scale goes to 0 and the gameplay input map off, and both
// come back when the page is hidden. Menu tweens run on unscaled time, so the menus still animate. What a show
// took is given back exactly once: by the hide, or by the disabling of this component while shown (its page
// deactivated or destroyed, its scene unloaded under the open menu), after which a hide gives back nothing.
class PausePage : public platform::Behaviour, public IMenuOpenedHandler, public IMenuClosedHandler {
public:
    // On hide, run at normal speed whatever the time scale was when the page was shown.
    bool ForceNormalTimeOnHide = false;
    platform::SoundEvent ShowSound;
    platform::SoundEvent HideSound;

    // An unset sound raises a null-reference error after the time and input changes were made. A show needs a
    // live input service; a give-back turns the input on only while one lives.
    void OnMenuOpened() override;
    void OnMenuClosed() override;
    // Gives back what a show took, without the hide sound.
    void OnDisable() override;

private:
    void GiveBack();

    struct Runtime {
        float savedTimeScale = 1.0f;
        // A second show before a hide (the handler may sit under two nested pages) keeps the first saved time
        // scale: saving the frozen 0 would leave the game frozen once the menus close.
        bool shown = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
