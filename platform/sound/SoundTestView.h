#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sound/SoundCallback.h"

namespace corvane::platform {

// One accepted post, as tests read it.
struct SoundPost {
    PlayingId playingId = kInvalidPlayingId;
    std::string eventName;
    std::uint32_t eventId = 0;
    Ref<GameObject> gameObject;
    std::uint32_t flags = 0;
};

// The test-facing side of the running Engine's sound engine.
class SoundTestView {
public:
    // Every accepted post of this engine, in post order.
    static const std::vector<SoundPost>& Posts();
    // The names of the events posted on the object, in post order.
    static std::vector<std::string> PostedOn(const Ref<GameObject>& gameObject);
    static void ClearPosts();

    static bool IsPlaying(PlayingId playingId);
    // Ends a playing event now, as if it had reached its end; its callback follows in the next sound step.
    static void EndEvent(PlayingId playingId);

    // Current values; empty when never set (or the object is gone). Rtpc is the object's own value.
    static std::optional<std::string> Switch(const std::string& group, const Ref<GameObject>& gameObject);
    static std::optional<std::string> State(const std::string& group);
    static std::optional<float> Rtpc(const std::string& name, const Ref<GameObject>& gameObject);
    static std::optional<float> GlobalRtpc(const std::string& name);
};

}  // namespace corvane::platform
