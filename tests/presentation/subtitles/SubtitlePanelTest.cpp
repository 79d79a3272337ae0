/*
 * Drives a subtitle panel with hand-raised voice line events and checks which cue text is visible
 * at each playback position. LineStarted gives the panel a track by line name, PlayPositionChanged
 * moves it through that track's cues, and LineEnded hides it and drops the position subscription.
 * The events are static, so the tests also count subscribers to see that the panel adds and
 * removes its own. One test goes through the real player and sound engine ticks instead, and the
 * last one checks the text form of a single cue.
 */
#include "presentation/subtitles/SubtitlePanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/ScriptableObject.h"
#include "tests/presentation/subtitles/SubtitleTestSupport.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SubtitlePanelTest : public SubtitleFixture {
protected:
    SubtitlePanelTest() {
        auto tracks = ScriptableObject::CreateInstance<LocalizationRegistry::AssetTable<SubtitleTrack>>("tracks");
        // The first two windows overlap (1000 to 2000 and 1500 to 3000), which lets the step table
        // show what happens when one cue ends inside the next one's window.
        tracks->Add(
            "VO_Intro",
            MakeTrack(
                {{1000, 2000, {"Hello", "there"}}, {1500, 3000, {"B"}}, {3000, 4000, {"C"}}, {5000, 6000, {"D"}}}));
        tracks->Add("VO_Short", MakeTrack({{0, 50, {"Short"}}}));
        // The base fixture's constructor has already enabled the panel by now, so the panel has to
        // look a track up when a line starts, not when it is enabled.
        LocalizationRegistry::LoadAssetTable(tracks);
    }

    static Ref<SubtitleTrack> MakeTrack(std::vector<SubtitleCue> cues) {
        auto track = ScriptableObject::CreateInstance<SubtitleTrack>("track");
        track->Cues = std::move(cues);
        return track;
    }

    static void Position(std::int32_t ms) { VoiceLinePlayer::PlayPositionChanged.Raise(ms); }
    float TextAlpha() const { return text->color().a; }
};

TEST_F(SubtitlePanelTest, CuesShowInsideTheirWindowAndAdvanceOneStepPerReport) {
    EXPECT_EQ(panelGroup->alpha(), 0.0f) << "hidden on enable";
    VoiceLinePlayer::LineStarted.Raise("VO_Intro");

    struct Step {
        std::int32_t ms;
        const char* text;
        float textAlpha;
        std::int32_t cueIndex;
    };
    // The rows run in order against one panel, so each depends on the index left by the row
    // before. The end is exclusive: 1999 still shows the first cue, while 2000 hides it and moves
    // the index to 1, although 2000 already lies inside the second window.
    const Step steps[] = {
        {999, "", 1.0f, 0},  // before the first cue: nothing yet
        {1000, "Hello\nthere", 1.0f, 0},
        {1999, "Hello\nthere", 1.0f, 0},
        {2000, "Hello\nthere", 0.0f, 1},  // the end hides; the overlapping cue waits for the next report
        {2001, "B", 1.0f, 1},
        {500, "B", 1.0f, 1},   // backwards: no step back, nothing changes
        {9000, "B", 0.0f, 2},  // a long jump skips one passed cue per report, never showing it
        {9000, "B", 0.0f, 3},
        {9000, "B", 0.0f, 4},
        {9000, "B", 0.0f, 4},  // after the last cue nothing changes
    };
    for (const Step& step : steps) {
        Position(step.ms);
        EXPECT_EQ(text->text(), step.text) << step.ms;
        EXPECT_EQ(TextAlpha(), step.textAlpha) << step.ms;
        EXPECT_EQ(panel->CueIndex, step.cueIndex) << step.ms;
    }
    EXPECT_EQ(panelGroup->alpha(), 1.0f) << "hiding a cue keeps the panel";

    VoiceLinePlayer::LineEnded.Raise();
    EXPECT_EQ(panelGroup->alpha(), 0.0f);
    EXPECT_FALSE(panel->CurrentTrack);
    EXPECT_EQ(VoiceLinePlayer::PlayPositionChanged.Count(), 0u);
}

TEST_F(SubtitlePanelTest, ANewLineFollowsItsOwnTrackWhileTheOldCueStaysUntilReplaced) {
    VoiceLinePlayer::LineStarted.Raise("VO_Intro");
    Position(1200);
    VoiceLinePlayer::LineStarted.Raise("VO_Intro");
    EXPECT_EQ(VoiceLinePlayer::PlayPositionChanged.Count(), 1u) << "one subscription, however many lines";
    // 100 ms lies before the first cue at 1000, so the restarted track has nothing to show yet and
    // the earlier caption stays on screen.
    Position(100);
    EXPECT_EQ(text->text(), "Hello\nthere");
    EXPECT_EQ(panelGroup->alpha(), 1.0f) << "no hide between two lines";

    // A failed track lookup logs a warning naming the line but keeps the subscription, so the
    // count stays at 1.
    VoiceLinePlayer::LineStarted.Raise("VO_Missing");
    EXPECT_TRUE(log().Contains(LogType::Warning, "VO_Missing"));
    EXPECT_EQ(VoiceLinePlayer::PlayPositionChanged.Count(), 1u);
    Position(3500);
    EXPECT_EQ(text->text(), "Hello\nthere") << "a line without a track shows nothing of its own";
    EXPECT_EQ(panelGroup->alpha(), 1.0f);
}

TEST_F(SubtitlePanelTest, ADisabledPanelFollowsNoLine) {
    VoiceLinePlayer::LineStarted.Raise("VO_Intro");
    // Disabling in the middle of a line must also drop the position subscription, which was added
    // only when the line started.
    panel->SetEnabled(false);
    EXPECT_EQ(VoiceLinePlayer::LineStarted.Count(), 0u);
    EXPECT_EQ(VoiceLinePlayer::LineEnded.Count(), 0u);
    EXPECT_EQ(VoiceLinePlayer::PlayPositionChanged.Count(), 0u);
}

TEST_F(SubtitlePanelTest, APlayedLineIsSubtitledUntilTheSoundEngineEndsIt) {
    MakeNarrator({{"VO_Short", 100}});
    SoundEvent line{"VO_Short"};
    VoiceLinePlayer::Play(&line);
    Tick();
    EXPECT_EQ(text->text(), "Short");
    EXPECT_EQ(panelGroup->alpha(), 1.0f);
    Tick(10);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(panelGroup->alpha(), 0.0f);
}

// Times are padded with zeros to six digits, so 1500 becomes 001500 and 32000 becomes 032000.
TEST(SubtitleCueTest, TheTextFormShowsTheWindowAndEachLine) {
    SubtitleCue cue;
    cue.StartMs = 1500;
    cue.EndMs = 32000;
    cue.Lines = {"Hello", "there"};
    EXPECT_EQ(cue.ToString(), "[001500 - 032000]\nHello\nthere");
}

}  // namespace
}  // namespace corvane::testing
