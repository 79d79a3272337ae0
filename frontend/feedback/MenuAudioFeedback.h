#pragma once

#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"

namespace corvane {

// Plays a clip as a one-shot on the audio source of its own object for each page notification whose flag is
// set. The source is looked up only when a clip is due, so a silent component needs none.
class MenuAudioFeedback : public platform::Behaviour,
                          public IMenuOpenedHandler,
                          public IMenuActivatedHandler,
                          public IMenuDeactivatedHandler,
                          public IMenuClosedHandler {
public:
    bool PlayOnOpened = false;
    platform::Ref<platform::AudioClip> OpenedClip;
    bool PlayOnActivated = false;
    platform::Ref<platform::AudioClip> ActivatedClip;
    bool PlayOnDeactivated = false;
    platform::Ref<platform::AudioClip> DeactivatedClip;
    bool PlayOnClosed = false;
    platform::Ref<platform::AudioClip> ClosedClip;

    // A due clip without an audio source on this object raises a null-reference error.
    void OnMenuOpened() override;
    void OnMenuActivated() override;
    void OnMenuDeactivated() override;
    void OnMenuClosed() override;

private:
    void Play(bool enabled, const platform::Ref<platform::AudioClip>& clip);

    platform::Ref<platform::AudioSource> source_;
};

}  // namespace corvane
