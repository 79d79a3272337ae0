/*
 * Gives tests a window on the current engine's sound state, mostly by reading the containers that
 * SoundEngineState fills. Lookups turn a missing entry into an empty optional, so a test can tell
 * "never set" from an empty string or zero. Only clearing the log and ending an event change
 * anything.
 */
#include "platform/sound/SoundTestView.h"

#include "platform/sound/SoundEngineState.h"

namespace corvane::platform {

// Returns the live log, not a snapshot: later posts show up in it and may invalidate iterators.
const std::vector<SoundPost>& SoundTestView::Posts() {
    return SoundEngineState::Current().posts;
}

std::vector<std::string> SoundTestView::PostedOn(const Ref<GameObject>& gameObject) {
    std::vector<std::string> names;
    for (const auto& post : Posts()) {
        // Slot identity decides the match, so objects that merely share a name stay apart.
        if (post.gameObject.Slot() == gameObject.Slot()) {
            names.push_back(post.eventName);
        }
    }
    return names;
}

void SoundTestView::ClearPosts() {
    // Only the log is emptied; events still playing go on and still end normally.
    SoundEngineState::Current().posts.clear();
}

bool SoundTestView::IsPlaying(PlayingId playingId) {
    return SoundEngineState::Current().Find(playingId) != nullptr;
}

void SoundTestView::EndEvent(PlayingId playingId) {
    SoundEngineState::Current().End(playingId);
}

std::optional<std::string> SoundTestView::Switch(const std::string& group, const Ref<GameObject>& gameObject) {
    // Passing false keeps the query from creating an empty entry for an object that has no values.
    const auto* values = SoundEngineState::Current().ValuesOf(gameObject, false);
    if (values == nullptr) {
        return std::nullopt;
    }
    const auto it = values->switches.find(group);
    return it == values->switches.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> SoundTestView::State(const std::string& group) {
    const auto& states = SoundEngineState::Current().states;
    const auto it = states.find(group);
    return it == states.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<float> SoundTestView::Rtpc(const std::string& name, const Ref<GameObject>& gameObject) {
    const auto* values = SoundEngineState::Current().ValuesOf(gameObject, false);
    if (values == nullptr) {
        return std::nullopt;
    }
    // Only the object's own map is searched; a global value of the same name is not used as a
    // fallback.
    const auto it = values->rtpcs.find(name);
    return it == values->rtpcs.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<float> SoundTestView::GlobalRtpc(const std::string& name) {
    const auto& rtpcs = SoundEngineState::Current().globalRtpcs;
    const auto it = rtpcs.find(name);
    return it == rtpcs.end() ? std::nullopt : std::optional<float>(it->second);
}

}  // namespace corvane::platform
