/*
 * Posts sound events on the host's own object and on short-lived child objects. Both public entry
 * points go through Live, which turns an absent host into an error before anything is created. A
 * one-shot passes its own object as the cookie, and the end-of-event callback takes it back to
 * destroy it.
 */
#include "foundation/audio/AudioHost.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"

namespace corvane {

using namespace corvane::platform;

AudioHost& AudioHost::Live() {
    const Ref<AudioHost> host = Instance();
    if (!host) {
        throw NullReferenceError("No AudioHost in the loaded scenes");
    }
    return *host;
}

void AudioHost::SetSwitch(const SoundSwitch& soundSwitch) {
    soundSwitch.SetValue(Live().gameObject());
}

PlayingId AudioHost::PlayOneShot(const SoundEvent& soundEvent) {
    // Looked up first, so a missing host is reported ahead of an unset event.
    AudioHost& host = Live();
    // Checked before the object is made, so a failed call leaves nothing behind.
    if (!soundEvent.IsValid()) {
        throw NullReferenceError("The one-shot sound event is not set");
    }
    const Ref<GameObject> oneShot = GameObject::Create(kOneShotPrefix + soundEvent.Name());
    // With false the new object keeps its local pose, which places it at the host.
    oneShot->transform()->SetParent(host.transform(), false);
    const PlayingId playingId =
        soundEvent.Post(oneShot, SoundCallbackType::kEndOfEvent, &AudioHost::OnOneShotEnded, oneShot);
    if (playingId == kInvalidPlayingId) {
        // Nothing would ever end a refused event.
        Destroy(oneShot);
    }
    return playingId;
}

void AudioHost::OnOneShotEnded(const SoundCookie& cookie, std::uint32_t callbackType,
                               const SoundCallbackInfo& /*callbackInfo*/) {
    const Ref<GameObject>& oneShot = cookie.As<Ref<GameObject>>();
    if (callbackType == SoundCallbackType::kEndOfEvent) {
        Destroy(oneShot);
    }
}

void AudioHost::Start() {
    FirstStartEvent.Post(gameObject());
    SecondStartEvent.Post(gameObject());
}

void AudioHost::OnDestroy() {
    Unregister();
    FirstStopEvent.Post(gameObject());
    SecondStopEvent.Post(gameObject());
}

}  // namespace corvane
