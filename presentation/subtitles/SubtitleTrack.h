#pragma once

#include <vector>

#include "platform/core/ScriptableObject.h"
#include "presentation/subtitles/SubtitleCue.h"

namespace corvane {

// The captions of one voice line in one language, registered in the localisation assets under the voice
// event's name.
class SubtitleTrack : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    // In play order.
    std::vector<SubtitleCue> Cues;
};

}  // namespace corvane
