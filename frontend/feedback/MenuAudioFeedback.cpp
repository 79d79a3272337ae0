/*
 * Each page notification hands its own flag and clip to one shared routine, which leaves at once
 * when the flag is off and otherwise plays through a cached audio source.
 */
#include "frontend/feedback/MenuAudioFeedback.h"

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

void MenuAudioFeedback::OnMenuOpened() {
    Play(PlayOnOpened, OpenedClip);
}

void MenuAudioFeedback::OnMenuActivated() {
    Play(PlayOnActivated, ActivatedClip);
}

void MenuAudioFeedback::OnMenuDeactivated() {
    Play(PlayOnDeactivated, DeactivatedClip);
}

void MenuAudioFeedback::OnMenuClosed() {
    Play(PlayOnClosed, ClosedClip);
}

void MenuAudioFeedback::Play(bool enabled, const Ref<AudioClip>& clip) {
    if (!enabled) {
        return;
    }
    // Also true once the cached source has been destroyed, so a replacement on the same object is
    // picked up.
    if (!source_) {
        source_ = GetComponent<AudioSource>();
    }
    if (!source_) {
        throw NullReferenceError("Menu audio feedback '" + name() + "' has no audio source.");
    }
    source_->PlayOneShot(clip);
}

}  // namespace corvane
