#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "presentation/subtitles/SubtitleTrack.h"
#include "presentation/subtitles/SubtitleView.h"

namespace corvane {

// Follows the narrator's lines: looks up the current language's track of each line and shows the cue whose
// window holds the reported play position. Cues are taken strictly in order, one step per position report.
class SubtitlePanel : public platform::Behaviour {
public:
    static constexpr const char* kMissingTrackPrefix = "No subtitles for voice line '";
    static constexpr const char* kMissingTrackSuffix = "'.";
    static constexpr const char* kLineSeparator = "\n";

    platform::Ref<SubtitleView> View;
    platform::Ref<SubtitleTrack> CurrentTrack;
    // Only ever increases within a line.
    std::int32_t CueIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

    // A line without a track still plays; its positions are then ignored.
    void OnLineStarted(std::string eventName);
    void OnLineEnded();
    // Shows the cue under consideration while ms lies in its window; once ms reaches its end, hides the text
    // and moves to the next cue, which is looked at from the next report on.
    void OnPlayPosition(std::int32_t ms);

private:
    platform::SubscriptionList subscriptions_;
    // Held only while a line plays.
    platform::Subscription playPosition_;
};

}  // namespace corvane
