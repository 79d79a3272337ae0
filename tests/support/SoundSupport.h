#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/GameObject.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"

namespace corvane::testing {

// The names of every sound event posted so far, oldest first.
inline std::vector<std::string> PostedEvents() {
    std::vector<std::string> names;
    for (const auto& post : platform::SoundTestView::Posts()) {
        names.push_back(post.eventName);
    }
    return names;
}

// A voice line: the sound event's name and its length in milliseconds.
using VoiceLineLength = std::pair<std::string, int>;

// The narrator that plays voice lines, with the lines the test plays registered at their lengths.
inline platform::Ref<VoiceLinePlayer> MakeNarrator(const std::vector<VoiceLineLength>& lines) {
    for (const auto& [name, lengthMs] : lines) {
        platform::SoundBank::RegisterEvent(name, lengthMs);
    }
    return platform::GameObject::Create("Narrator")->AddComponent<VoiceLinePlayer>();
}

}  // namespace corvane::testing
