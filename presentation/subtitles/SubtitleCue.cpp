/*
 * Renders a cue as text; a window from 500 to 1500 begins with "[000500 - 001500]".
 */
#include "presentation/subtitles/SubtitleCue.h"

#include "platform/system/Format.h"

namespace corvane {

std::string SubtitleCue::ToString() const {
    std::string text = platform::Format(kTextFormat, StartMs, EndMs);
    for (const std::string& line : Lines) {
        text += '\n';
        text += line;
    }
    return text;
}

}  // namespace corvane
