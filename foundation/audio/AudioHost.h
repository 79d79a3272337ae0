#pragma once

#include <cstdint>

#include "foundation/core/Singleton.h"
#include "platform/sound/SoundCallback.h"
#include "platform/sound/SoundEvent.h"
#include "platform/sound/SoundSwitch.h"

namespace corvane {

// The scene's sound host: starts the two ambient events when it starts and stops them when it goes, and is
// the object that switches are set on and one-shot sounds are played under. Found through Instance.
class AudioHost : public Singleton<AudioHost> {
public:
    // Name of a one-shot object: this prefix followed by the event's name.
    static constexpr const char* kOneShotPrefix = "OneShot ";

    platform::SoundEvent FirstStartEvent;
    platform::SoundEvent FirstStopEvent;
    platform::SoundEvent SecondStartEvent;
    platform::SoundEvent SecondStopEvent;

    // Sets the switch value on the host's object. No host, or an unset switch: a null-reference error.
    static void SetSwitch(const platform::SoundSwitch& soundSwitch);
    // Plays the event on a new object under the host, which the event's end destroys; returns the playing id.
    // No host, or an unset event: a null-reference error, and no object is made. An event the sound engine
    // refuses takes its object with it at once and returns the invalid id.
    static platform::PlayingId PlayOneShot(const platform::SoundEvent& soundEvent);
    // The sound engine's callback of the one-shots: the end of the event destroys the object in the cookie
    // (any other cookie is an invalid-cast error); other callback types do nothing.
    static void OnOneShotEnded(const platform::SoundCookie& cookie, std::uint32_t callbackType,
                               const platform::SoundCallbackInfo& callbackInfo);

    void Start() override;
    void OnDestroy() override;

private:
    static AudioHost& Live();
};

}  // namespace corvane
