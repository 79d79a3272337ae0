#pragma once

#include "foundation/scenes/SceneLoadAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/input/InputActionReference.h"
#include "platform/ui/ScrollRect.h"

namespace corvane {

// A screen of scrolling text (credits) that locks the cursor while shown and leaves through a scene load once
// the text has scrolled past its end or the player skips it.
class AutoScrollScreen : public platform::Behaviour {
public:
    static constexpr int kCursorLockPriority = 1;

    // Raised when a screen is enabled and when it closes; the subtitles hide in between.
    static platform::StaticEvent<> Shown;
    static platform::StaticEvent<> Closed;

    platform::Ref<platform::ScrollRect> Scroll;
    // The screen ends once the vertical normalized position drops below this.
    float EndThreshold = 0.0f;
    platform::Ref<SceneLoadAsset> SceneLoad;
    platform::Ref<platform::InputActionReference> SkipAction;

    // An unset skip action (or one without an action) raises a null-reference error before anything else.
    void OnEnable() override;
    void OnDisable() override;
    // The end of the text deactivates the screen and closes it; otherwise the skip action closes it. One
    // frame closes at most once.
    void Update() override;
    // Raises Closed, then asks for the scene load (a null-reference error without one).
    void Close();
};

}  // namespace corvane
