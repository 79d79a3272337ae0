#pragma once

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sound/SoundCallback.h"

namespace corvane::platform {

// The sound engine's calls. Events are posted on game objects and known from the sound bank (SoundBank); the
// engine runs on real time, so play positions and event ends follow the frames' real seconds, not the game's
// time scale. End-of-event callbacks are delivered on the main thread in the frame's sound step, in the order
// the events ended, also for events ended by StopPlayingID. State belongs to the running Engine.
class SoundEngine {
public:
    // The id of an event, switch or parameter name: a hash of the name; 0 for the empty name.
    static std::uint32_t GetIDFromString(const std::string& name);

    // Posts an event on a game object and returns its playing id; returns kInvalidPlayingId (with a warning)
    // when the event is unknown or the object is empty or destroyed. The callback is called once, with
    // kEndOfEvent, when `flags` asks for it; kEnableGetSourcePlayPosition allows GetSourcePlayPosition.
    static PlayingId PostEvent(const std::string& eventName, const Ref<GameObject>& gameObject);
    static PlayingId PostEvent(const std::string& eventName, const Ref<GameObject>& gameObject, std::uint32_t flags,
                               SoundEventCallback callback, SoundCookie cookie = {});
    static PlayingId PostEvent(std::uint32_t eventId, const Ref<GameObject>& gameObject);
    static PlayingId PostEvent(std::uint32_t eventId, const Ref<GameObject>& gameObject, std::uint32_t flags,
                               SoundEventCallback callback, SoundCookie cookie = {});

    // Stops at once; the end callback follows in the next sound step. Unknown or ended ids are ignored.
    static void StopPlayingID(PlayingId playingId);

    // Milliseconds since the post (at most the event's length). Fails for an id that is not playing or was
    // posted without kEnableGetSourcePlayPosition; the position is then 0.
    static SoundResult GetSourcePlayPosition(PlayingId playingId, std::int32_t& positionMs);

    // Parameters: global, or per game object (an object's value overrides the global one for that object).
    static SoundResult SetRTPCValue(const std::string& name, float value);
    static SoundResult SetRTPCValue(const std::string& name, float value, const Ref<GameObject>& gameObject);

    // Switches are per game object; states are global.
    static SoundResult SetSwitch(const std::string& group, const std::string& value, const Ref<GameObject>& gameObject);
    static SoundResult SetState(const std::string& group, const std::string& state);
};

}  // namespace corvane::platform
