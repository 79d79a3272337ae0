#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/sound/AudioClip.h"

namespace corvane::platform {

// The engine's own audio source. Nothing is heard headless: it records the clips it played, for tests.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy has played nothing yet.
    AudioSource(const AudioSource& other) : Behaviour(other) {}

    // Plays the clip once over whatever plays. A source that is disabled or on an inactive object plays
    // nothing (warning); an empty clip is an error in the log.
    void PlayOneShot(const Ref<AudioClip>& clip);

    const std::vector<Ref<AudioClip>>& PlayedOneShots() const { return played_; }

private:
    std::vector<Ref<AudioClip>> played_;
};

}  // namespace corvane::platform
