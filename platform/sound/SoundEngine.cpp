/*
 * Turns the static sound calls into work on the current SoundEngineState, which holds the playing
 * events and the parameter, switch and state values. The PostEvent overloads all end in one Post
 * call that takes an id and a text for it; the playing id it returns is the key for StopPlayingID
 * and GetSourcePlayPosition. The setters answer Fail for an empty name and otherwise overwrite the
 * value stored under it.
 */
#include "platform/sound/SoundEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/SoundEngineState.h"

namespace corvane::platform {

std::uint32_t SoundEngine::GetIDFromString(const std::string& name) {
    // Without this case the empty name would get the hash's start value instead of 0.
    if (name.empty()) {
        return 0;
    }
    // 32-bit FNV-1a.
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would give
    // other ids. The product wraps at 32 bits, as the hash requires; "a" gives 0xE40C292C.
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

PlayingId SoundEngine::PostEvent(const std::string& eventName, const Ref<GameObject>& gameObject) {
    // With no flags there is no end callback, and GetSourcePlayPosition fails for the returned id.
    return PostEvent(eventName, gameObject, 0, nullptr);
}

PlayingId SoundEngine::PostEvent(const std::string& eventName, const Ref<GameObject>& gameObject, std::uint32_t flags,
                                 SoundEventCallback callback, SoundCookie cookie) {
    return SoundEngineState::Current().Post(GetIDFromString(eventName), eventName, gameObject, flags,
                                            std::move(callback), std::move(cookie));
}

PlayingId SoundEngine::PostEvent(std::uint32_t eventId, const Ref<GameObject>& gameObject) {
    return PostEvent(eventId, gameObject, 0, nullptr);
}

PlayingId SoundEngine::PostEvent(std::uint32_t eventId, const Ref<GameObject>& gameObject, std::uint32_t flags,
                                 SoundEventCallback callback, SoundCookie cookie) {
    // Only the number is known here, so it serves as the name too: id 42 is passed as "#42".
    return SoundEngineState::Current().Post(eventId, "#" + std::to_string(eventId), gameObject, flags,
                                            std::move(callback), std::move(cookie));
}

void SoundEngine::StopPlayingID(PlayingId playingId) {
    SoundEngineState::Current().End(playingId);
}

SoundResult SoundEngine::GetSourcePlayPosition(PlayingId playingId, std::int32_t& positionMs) {
    // Set before the checks so that a failed call does not leave the caller's old value.
    positionMs = 0;
    const auto* entry = SoundEngineState::Current().Find(playingId);
    if (entry == nullptr || (entry->post.flags & SoundCallbackType::kEnableGetSourcePlayPosition) == 0) {
        return SoundResult::Fail;
    }
    // Whole milliseconds, rounded down: 0.0157 s gives 15.
    double elapsedMs = std::floor((SoundEngineState::Now() - entry->startSeconds) * 1000.0);
    // A 500 ms event asked about after 620 ms reports 500; an endless event has a negative length
    // and skips this cap.
    if (entry->lengthMs >= 0 && elapsedMs > entry->lengthMs) {
        elapsedMs = entry->lengthMs;
    }
    // Converting a double beyond the int32 range is undefined, and an endless event passes that
    // range after about 24.8 days.
    positionMs = static_cast<std::int32_t>(std::min(elapsedMs, 2147483647.0));
    return SoundResult::Success;
}

SoundResult SoundEngine::SetRTPCValue(const std::string& name, float value) {
    if (name.empty()) {
        return SoundResult::Fail;
    }
    SoundEngineState::Current().globalRtpcs[name] = value;
    return SoundResult::Success;
}

SoundResult SoundEngine::SetRTPCValue(const std::string& name, float value, const Ref<GameObject>& gameObject) {
    // An empty name is refused before ValuesOf is called; a null result from ValuesOf means Fail
    // as well.
    auto* values = name.empty() ? nullptr : SoundEngineState::Current().ValuesOf(gameObject, true);
    if (values == nullptr) {
        return SoundResult::Fail;
    }
    values->rtpcs[name] = value;
    return SoundResult::Success;
}

SoundResult SoundEngine::SetSwitch(const std::string& group, const std::string& value,
                                   const Ref<GameObject>& gameObject) {
    // Only the group is tested, so an empty `value` is stored like any other.
    auto* values = group.empty() ? nullptr : SoundEngineState::Current().ValuesOf(gameObject, true);
    if (values == nullptr) {
        return SoundResult::Fail;
    }
    values->switches[group] = value;
    return SoundResult::Success;
}

SoundResult SoundEngine::SetState(const std::string& group, const std::string& state) {
    if (group.empty()) {
        return SoundResult::Fail;
    }
    SoundEngineState::Current().states[group] = state;
    return SoundResult::Success;
}

}  // namespace corvane::platform
