#pragma once

#include <cstdint>
#include <string>

namespace corvane::platform {

// The events the running Engine's sound engine knows: the content (or a test) registers each event with its
// length before it is posted. An event's id is SoundEngine::GetIDFromString of its name.
class SoundBank {
public:
    // An event that plays until it is stopped.
    static constexpr int kEndless = -1;

    // Returns the event's id. Throws ArgumentError for an empty name, a name already registered or one whose
    // id another name already has, and ArgumentOutOfRangeError for a negative length other than kEndless.
    static std::uint32_t RegisterEvent(const std::string& name, int lengthMs);
    static bool Contains(const std::string& name);
};

}  // namespace corvane::platform
