/*
 * Turns voice line events into calls on the view. A line's start selects its track and subscribes
 * to play positions, each position report shows or retires the current cue, and the line's end
 * clears everything.
 */
#include "presentation/subtitles/SubtitlePanel.h"

#include <cstddef>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Debug.h"

namespace corvane {

using namespace corvane::platform;

void SubtitlePanel::OnEnable() {
    View->Hide();
    subscriptions_ += VoiceLinePlayer::LineStarted.Subscribe(this, &SubtitlePanel::OnLineStarted);
    subscriptions_ += VoiceLinePlayer::LineEnded.Subscribe(this, &SubtitlePanel::OnLineEnded);
}

void SubtitlePanel::OnDisable() {
    subscriptions_.Clear();
    // The position subscription is renewed only by a line start, so after re-enabling in the
    // middle of a line the panel stays silent until the next one.
    playPosition_.Reset();
}

void SubtitlePanel::OnLineStarted(const std::string& eventName) {
    CurrentTrack = LocalizationRegistry::Get<SubtitleTrack>(eventName);
    if (!CurrentTrack) {
        Debug::LogWarning(kMissingTrackPrefix + eventName + kMissingTrackSuffix, this);
    }
    CueIndex = 0;
    // Exactly one subscription, whichever line came before.
    playPosition_ = VoiceLinePlayer::PlayPositionChanged.Subscribe(this, &SubtitlePanel::OnPlayPosition);
}

void SubtitlePanel::OnLineEnded() {
    CurrentTrack = nullptr;
    View->Hide();
    playPosition_.Reset();
}

void SubtitlePanel::OnPlayPosition(std::int32_t ms) {
    if (!CurrentTrack) {
        return;
    }
    const std::vector<SubtitleCue>& cues = CurrentTrack->Cues;
    if (CueIndex < 0 || static_cast<std::size_t>(CueIndex) >= cues.size()) {
        return;
    }
    const SubtitleCue& cue = cues[static_cast<std::size_t>(CueIndex)];
    if (ms < cue.EndMs) {
        // Too early for this cue: the view is left as it is, with the text hidden by the previous
        // cue's end.
        if (ms < cue.StartMs) {
            return;
        }
        std::string text;
        for (std::size_t i = 0; i < cue.Lines.size(); ++i) {
            if (i > 0) {
                text += kLineSeparator;
            }
            text += cue.Lines[i];
        }
        View->Show(text);
        return;
    }
    // With windows 0 to 1000 and 1000 to 2000, a report of 1000 only hides the first text; the
    // next report shows the second. A jump past several cues spends one report on each.
    View->HideText();
    ++CueIndex;
}

}  // namespace corvane
