#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/sound/SoundCallback.h"
#include "platform/sound/SoundTestView.h"

namespace corvane::platform {

// The sound engine of one Engine (an Engine service): the bank, the playing events, switches, states and
// parameters. Created on first use; from then on its step runs in every frame's sound phase.
class SoundEngineState {
public:
    struct EventEntry {
        std::string name;
        int lengthMs = 0;
    };
    struct Playing {
        SoundPost post;
        SoundEventCallback callback;
        SoundCookie cookie;
        double startSeconds = 0.0;
        int lengthMs = 0;
    };
    // Switches and parameters of one game object; forgotten once the object is gone.
    struct ObjectValues {
        std::weak_ptr<ObjectSlot> slot;
        std::map<std::string, std::string> switches;
        std::map<std::string, float> rtpcs;
    };

    SoundEngineState();
    SoundEngineState(const SoundEngineState&) = delete;
    SoundEngineState& operator=(const SoundEngineState&) = delete;

    static SoundEngineState& Current();

    // The sound engine's clock: real seconds since the engine started.
    static double Now();

    PlayingId Post(std::uint32_t eventId, const std::string& requestedName, const Ref<GameObject>& gameObject,
                   std::uint32_t flags, SoundEventCallback callback, SoundCookie cookie);
    // Takes the event off the playing list and queues its end callback.
    void End(PlayingId playingId);
    Playing* Find(PlayingId playingId);
    ObjectValues* ValuesOf(const Ref<GameObject>& gameObject, bool create);

    std::unordered_map<std::uint32_t, EventEntry> events;
    std::vector<Playing> playing;  // in post order
    std::vector<SoundPost> posts;
    std::map<std::string, std::string> states;
    std::map<std::string, float> globalRtpcs;

private:
    // Ends the events that ran their length, then delivers the queued end callbacks.
    void Step();

    std::vector<Playing> ended_;
    std::unordered_map<int, ObjectValues> objects_;  // by instance id, never reused
    PlayingId nextPlayingId_ = 1;
    // Last, so the frame stops calling this sound engine before anything else of it goes.
    Subscription hook_;
};

}  // namespace corvane::platform
