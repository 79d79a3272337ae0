/*
 * Checks a static voice line player that keeps at most one current line and posts it on a host
 * component. Play stops the current line before posting the next, and Stop ends it at once. When a
 * line runs out, an end callback arrives during a later frame and counts only if its playing id is
 * still the current one. Enabled hosts poll the play position each frame and react to scene
 * activation. The fixture records the three static events so that tests can count how often each
 * was raised.
 */
#include "foundation/voice/VoiceLinePlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/levels/LevelSceneRequest.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneEvent.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "presentation/voice/VoiceLineStopper.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Frames are 1/64 s, so a 100 ms line ends in the sound step of the seventh frame after its post.
constexpr int kLineAFrames = 7;

class VoiceLinePlayerTest : public EngineFixture {
protected:
    // Runs after the members below are initialised, so the recorders exist before the narrator
    // does. VO_Loop has no end of its own, which lets a test attribute its ending to a stop.
    VoiceLinePlayerTest() { host = MakeNarrator({{"VO_A", 100}, {"VO_B", 200}, {"VO_Loop", SoundBank::kEndless}}); }

    // Call this after a post has been made, since it reads the last entry of the list.
    static PlayingId LastPlayingId() { return SoundTestView::Posts().back().playingId; }

    static void RaiseSceneActivated() {
        LevelSceneRequest::SceneActivated.Raise(Scene(), std::make_shared<LevelSceneRequest>("Level1", false));
    }

    Ref<VoiceLinePlayer> host;
    SoundEvent lineA{"VO_A"};
    SoundEvent lineB{"VO_B"};
    SoundEvent loop{"VO_Loop"};
    EventRecorder<std::string> started{VoiceLinePlayer::LineStarted};
    EventRecorder<> ended{VoiceLinePlayer::LineEnded};
    EventRecorder<std::int32_t> positions{VoiceLinePlayer::PlayPositionChanged};
};

TEST_F(VoiceLinePlayerTest, PlayPostsOnTheHostAndReportsTheLineUntilItEnds) {
    bool playingWhenStarted = false;
    // Samples the state from inside the event: the player must already count as playing when
    // LineStarted handlers run.
    VoiceLinePlayer::LineStarted.Add(this,
                                     [&](const std::string&) { playingWhenStarted = VoiceLinePlayer::IsPlaying(); });

    VoiceLinePlayer::Play(&lineA);

    ASSERT_EQ(SoundTestView::Posts().size(), 1u);
    const SoundPost& post = SoundTestView::Posts()[0];
    EXPECT_EQ(post.eventName, "VO_A");
    EXPECT_EQ(post.gameObject, host->gameObject());
    EXPECT_EQ(post.flags, 0x100001u);
    ASSERT_EQ(started.Count(), 1u);
    EXPECT_EQ(std::get<0>(started.Last()), "VO_A");
    EXPECT_TRUE(playingWhenStarted);

    // Six frames are 93.75 ms, just short of the 100 ms line; the seventh reaches 109.375 ms and
    // ends it.
    Tick(kLineAFrames - 1);
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 0u);
    Tick();
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(VoiceLinePlayerTest, ANewLineReplacesThePlayingOneWithoutEndingIt) {
    VoiceLinePlayer::Play(&lineA);
    const PlayingId idA = LastPlayingId();
    Tick(2);
    VoiceLinePlayer::Play(&lineB);

    EXPECT_FALSE(SoundTestView::IsPlaying(idA));
    // Replacing a line raises no LineEnded, so a listener that pairs starts with ends will see two
    // starts in a row.
    EXPECT_EQ(ended.Count(), 0u);
    ASSERT_EQ(started.Count(), 2u);
    EXPECT_EQ(std::get<0>(started.Last()), "VO_B");

    Tick();  // A's late end callback arrives here and is ignored
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 0u);

    // Ends B by hand. Only four frames pass after its post, 62.5 ms of its 200 ms, so the end
    // cannot come from its length.
    SoundTestView::EndEvent(LastPlayingId());
    Tick(3);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(VoiceLinePlayerTest, StopEndsTheLineAtOnceAndOnlyOnce) {
    // Nothing is playing yet, so Stop must stay silent.
    VoiceLinePlayer::Stop();
    EXPECT_EQ(ended.Count(), 0u);

    VoiceLinePlayer::Play(&lineA);
    const PlayingId id = LastPlayingId();
    VoiceLinePlayer::Stop();
    // Raised inside Stop, before a frame has run. The end callback that follows must not be
    // counted a second time.
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_FALSE(SoundTestView::IsPlaying(id));

    VoiceLinePlayer::Stop();
    Tick(kLineAFrames);  // the stopped line's late end callback
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(VoiceLinePlayerTest, SceneActivationStopsTheLineOnlyWhileAHostIsEnabled) {
    RaiseSceneActivated();
    EXPECT_EQ(ended.Count(), 0u);

    VoiceLinePlayer::Play(&loop);
    RaiseSceneActivated();
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());

    // Disabling the host ends its reaction to scene activation, but Play still works through it,
    // so the loop survives the next activation.
    host->SetEnabled(false);
    VoiceLinePlayer::Play(&loop);
    RaiseSceneActivated();
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());

    // Enabling it again restores the reaction, and the line started in the meantime is stopped.
    host->SetEnabled(true);
    RaiseSceneActivated();
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 2u);
}

TEST_F(VoiceLinePlayerTest, NullAndInvalidEventsLeaveTheCurrentLinePlaying) {
    VoiceLinePlayer::Play(&lineA);
    const PlayingId id = LastPlayingId();
    // Clears the start recorded for line A, so the zero below refers to the two rejected calls
    // alone.
    started.Clear();

    EXPECT_THROW(VoiceLinePlayer::Play(nullptr), ArgumentNullError);
    const SoundEvent unset;
    // An event that was never set is logged and ignored before the current line is touched,
    // whereas a null pointer throws.
    VoiceLinePlayer::Play(&unset);

    EXPECT_TRUE(log().Contains(LogType::Log, VoiceLinePlayer::kInvalidEventMessage));
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    EXPECT_TRUE(SoundTestView::IsPlaying(id));
    EXPECT_EQ(SoundTestView::Posts().size(), 1u);
    EXPECT_EQ(started.Count(), 0u);
    EXPECT_EQ(ended.Count(), 0u);
}

TEST_F(VoiceLinePlayerTest, ARefusedPostLeavesNoLinePlaying) {
    const SoundEvent missing("VO_NotInTheBank");
    // Nothing was playing, so a refused post has no line to end and raises no event.
    VoiceLinePlayer::Play(&missing);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 0u);

    VoiceLinePlayer::Play(&loop);
    const PlayingId id = LastPlayingId();
    VoiceLinePlayer::Play(&missing);

    EXPECT_FALSE(SoundTestView::IsPlaying(id));
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    // The loop was stopped to make room and nothing replaced it, so its end is reported here,
    // unlike in a successful replacement. The two frames below confirm that its late callback adds
    // no second end.
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_EQ(started.Count(), 1u);
    Tick(2);
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(VoiceLinePlayerTest, PositionsAreRaisedEachFrameWhileALinePlaysPerEnabledHost) {
    Tick(2);
    EXPECT_EQ(positions.Count(), 0u);

    VoiceLinePlayer::Play(&loop);
    Tick(3);
    ASSERT_EQ(positions.Count(), 3u);
    // Compares the first and third reports to show that the position advances from frame to frame.
    EXPECT_LT(std::get<0>(positions.Calls()[0]), std::get<0>(positions.Calls()[2]));

    MakeComponent<VoiceLinePlayer>("SecondNarrator");
    positions.Clear();
    Tick();
    // One frame gives two reports, one from each enabled host, though there is still a single
    // line. Listeners must tolerate repeated positions.
    EXPECT_EQ(positions.Count(), 2u);

    VoiceLinePlayer::Stop();
    positions.Clear();
    Tick(2);
    EXPECT_EQ(positions.Count(), 0u);
}

TEST_F(VoiceLinePlayerTest, WithoutAHostPlayStopsTheLineAndFails) {
    VoiceLinePlayer::Play(&loop);
    const PlayingId id = LastPlayingId();
    DestroyImmediate(host->gameObject());

    // The loop is stopped before the missing host is noticed, so the call fails with the old line
    // silenced and nothing new posted.
    EXPECT_THROW(VoiceLinePlayer::Play(&lineB), NullReferenceError);
    EXPECT_FALSE(SoundTestView::IsPlaying(id));
    EXPECT_EQ(SoundTestView::Posts().size(), 1u);

    // A new host polls before the stopped line's end arrives: the failed query is silent, the end still counts.
    MakeComponent<VoiceLinePlayer>("NewNarrator");
    Tick();
    EXPECT_EQ(positions.Count(), 0u);
    // No end was raised by the failed Play as such: the stopped loop was still the current line,
    // so its end callback is accepted and clears the state.
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
}

TEST_F(VoiceLinePlayerTest, DestroyingTheHostStopsNothing) {
    VoiceLinePlayer::Play(&lineA);
    // The playing state and the end handling are static, so they outlast the host. The line runs
    // on and its end is still counted.
    Destroy(host->gameObject());
    Tick();
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());

    Tick(kLineAFrames);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(VoiceLinePlayerTest, ALineEndedHandlerMayPlayTheNextLine) {
    VoiceLinePlayer::LineEnded.Add(this, [this] {
        // Limits the chain to one follow-up; without the check, the end of line B would start B
        // again.
        if (started.Count() == 1) {
            VoiceLinePlayer::Play(&lineB);
        }
    });
    VoiceLinePlayer::Play(&lineA);
    Tick(kLineAFrames);

    // The finished line must be cleared before LineEnded is raised. Clearing it afterwards would
    // wipe out the line that the handler has just started.
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    ASSERT_EQ(started.Count(), 2u);
    EXPECT_EQ(std::get<0>(started.Last()), "VO_B");
}

TEST_F(VoiceLinePlayerTest, OnlyTheEndOfTheCurrentLineCounts) {
    VoiceLinePlayer::Play(&loop);
    // Calls the callback directly with the current playing id, so that the callback type and the
    // info type can be varied separately.
    SoundEventCallbackInfo info;
    info.playingID = LastPlayingId();

    VoiceLinePlayer::OnEventCallback({}, SoundCallbackType::kEnableGetSourcePlayPosition, info);
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    const SoundCallbackInfo otherInfo;
    // An end of event needs the info type that carries a playing id. The base type fails the cast,
    // and the line stays current.
    EXPECT_THROW(VoiceLinePlayer::OnEventCallback({}, SoundCallbackType::kEndOfEvent, otherInfo), InvalidCastError);
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());

    VoiceLinePlayer::OnEventCallback({}, SoundCallbackType::kEndOfEvent, info);
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(VoiceLinePlayerTest, AStopperWiredToASceneEventStopsTheLine) {
    const auto stopper = MakeComponent<VoiceLineStopper>("Stopper");
    SceneEvent<> onClick;
    // Binds the stopper as the event's target, so the scene event reaches the static player
    // through a component and needs no host reference.
    onClick.AddPersistentListener<VoiceLineStopper>(stopper, [](VoiceLineStopper& target) { target.StopVoiceLine(); });

    VoiceLinePlayer::Play(&loop);
    onClick.Invoke();
    EXPECT_FALSE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(ended.Count(), 1u);
}

}  // namespace
}  // namespace corvane::testing
