/*
 * Adds sound events to the current engine's event table and tells whether a name is in it. The
 * table is keyed by the hash of the name, so both methods also compare the stored name to tell a
 * repeat from a collision.
 */
#include "platform/sound/SoundBank.h"

#include "platform/core/Errors.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEngineState.h"

namespace corvane::platform {

std::uint32_t SoundBank::RegisterEvent(const std::string& name, int lengthMs) {
    if (name.empty()) {
        throw ArgumentError("A sound event needs a name", "name");
    }
    // 0 and kEndless (-1) pass; -2 throws.
    if (lengthMs < 0 && lengthMs != kEndless) {
        throw ArgumentOutOfRangeError("lengthMs", "A sound event's length is at least 0 ms, or endless");
    }
    auto& events = SoundEngineState::Current().events;
    const std::uint32_t id = SoundEngine::GetIDFromString(name);
    // The lookup has to come first, since emplace would silently keep an existing entry.
    if (const auto existing = events.find(id); existing != events.end()) {
        throw ArgumentError(existing->second.name == name
                                ? "Sound event \"" + name + "\" is already registered"
                                : "Sound event \"" + name + "\" has the id of \"" + existing->second.name + "\"",
                            "name");
    }
    events.emplace(id, SoundEngineState::EventEntry{name, lengthMs});
    return id;
}

bool SoundBank::Contains(const std::string& name) {
    const auto& events = SoundEngineState::Current().events;
    const auto it = events.find(SoundEngine::GetIDFromString(name));
    // A name that merely shares its hash with a registered one is not contained.
    return it != events.end() && it->second.name == name;
}

}  // namespace corvane::platform
