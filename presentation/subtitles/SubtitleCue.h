#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// One timed caption of a voice line: shown while the line's play position lies in [StartMs, EndMs).
struct SubtitleCue {
    static constexpr const char* kTextFormat = "[{0:D6} - {1:D6}]";

    std::int32_t StartMs = 0;
    std::int32_t EndMs = 0;
    std::vector<std::string> Lines;
    // Carried with the cue for the tools; nothing reads it at run time.
    std::vector<std::string> AuxLines;

    // The time window, then each line on its own line (diagnostics).
    std::string ToString() const;
};

}  // namespace corvane
