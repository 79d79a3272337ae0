/*
 * Records a one-shot clip if the source can play it; the clip is tested first, so an empty clip on
 * a disabled source logs just the error.
 */
#include "platform/sound/AudioSource.h"

#include "platform/core/Debug.h"

namespace corvane::platform {

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip) {
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return;
    }
    played_.push_back(clip);
}

}  // namespace corvane::platform
