/*
 * Drives the sound engine frame by frame and checks when events end, what their callbacks receive
 * and which calls are refused. A post returns an id, and the engine advances playing events on
 * real time in the sound step of a tick, where end callbacks are delivered. Stopping an event
 * leaves its callback waiting for that step. Unless a test gives another step, a tick lasts 1/64
 * s, or 15.625 ms, and the expected frames and positions follow from that.
 */
#include "platform/sound/SoundEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Two independent requests: one for the end callback, the other for play position queries. Leaving
// one out disables that feature for the event.
constexpr std::uint32_t kEndAndPosition =
    SoundCallbackType::kEndOfEvent | SoundCallbackType::kEnableGetSourcePlayPosition;

// One end-of-event callback as the game saw it.
struct EndCall {
    PlayingId playingId;
    std::uint32_t type;
    int frame;
    SoundCookie cookie;
};

class SoundEngineTest : public EngineFixture {
protected:
    // Lengths are in milliseconds. A name can be registered once, so none of these may be in the
    // bank when a test starts.
    SoundEngineTest() {
        SoundBank::RegisterEvent("Play_Line", 100);
        SoundBank::RegisterEvent("Play_Short", 20);
        SoundBank::RegisterEvent("Play_Loop", SoundBank::kEndless);
        speaker = MakeObject("Speaker");
    }

    // The returned callback keeps a pointer to this fixture and appends to ends, reading the frame
    // number when it is called and not when the event was posted.
    SoundEventCallback Recorder() {
        return [this](const SoundCookie& cookie, std::uint32_t type, const SoundCallbackInfo& info) {
            ends.push_back({info.As<SoundEventCallbackInfo>().playingID, type, Time::frameCount(), cookie});
        };
    }

    PlayingId PostRecorded(const std::string& name, SoundCookie cookie = {}) {
        return SoundEngine::PostEvent(name, speaker, kEndAndPosition, Recorder(), std::move(cookie));
    }

    Ref<GameObject> speaker;
    std::vector<EndCall> ends;
};

// Records the frame's late update, so tests can see callbacks come after it.
class LateProbe : public Behaviour {
public:
    // Must be set before the first tick, because LateUpdate dereferences it directly.
    std::vector<std::string>* marks = nullptr;
    void LateUpdate() override { marks->push_back("late " + std::to_string(Time::frameCount())); }
};

TEST_F(SoundEngineTest, EndCallbackArrivesInTheSoundStepOfTheFrameThatPassesTheLength) {
    std::vector<std::string> marks;
    MakeComponent<LateProbe>("Probe")->marks = &marks;
    const Subscription endOfFrame = engine().AddPhaseHook(
        FramePhase::EndOfFrame, [&marks] { marks.push_back("eof " + std::to_string(Time::frameCount())); });

    const PlayingId id = PostRecorded("Play_Line", 7);
    ASSERT_NE(id, kInvalidPlayingId);
    Tick(6);  // 93.75 ms of 100
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(SoundTestView::IsPlaying(id));

    // Drops the marks of the first six frames, so the final list describes frame 7 alone: 7 x
    // 15.625 = 109.375 ms, the first step past 100.
    marks.clear();
    // This hook finds ends already filled in the same phase, so it runs after the engine has
    // delivered its callbacks.
    const Subscription afterSound = engine().AddPhaseHook(FramePhase::Sound, [&marks, this] {
        if (!ends.empty()) {
            marks.push_back("end " + std::to_string(ends.back().frame));
        }
    });
    Tick();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].playingId, id);
    EXPECT_EQ(ends[0].type, SoundCallbackType::kEndOfEvent);
    EXPECT_EQ(ends[0].cookie.As<int>(), 7);
    EXPECT_THROW(ends[0].cookie.As<std::string>(), InvalidCastError);
    EXPECT_EQ(marks, (std::vector<std::string>{"late 7", "end 7", "eof 7"}));
    EXPECT_FALSE(SoundTestView::IsPlaying(id));

    Tick(10);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SoundEngineTest, PlayPositionFollowsRealTimeWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    const PlayingId id = PostRecorded("Play_Line");
    const PlayingId silent = SoundEngine::PostEvent("Play_Line", speaker);
    std::int32_t position = -1;

    EXPECT_EQ(SoundEngine::GetSourcePlayPosition(id, position), SoundResult::Success);
    EXPECT_EQ(position, 0);
    Tick(4);
    EXPECT_EQ(SoundEngine::GetSourcePlayPosition(id, position), SoundResult::Success);
    // 62.5 is cut to whole milliseconds, not rounded up.
    EXPECT_EQ(position, 62);  // 4 x 15.625 ms

    // Queried before the sound step of the frame that passes the end: never beyond the length.
    std::vector<std::int32_t> seenBeforeSoundStep;
    const Subscription beforeSound = engine().AddPhaseHook(FramePhase::Input, [&] {
        std::int32_t ms = 0;
        if (SoundEngine::GetSourcePlayPosition(id, ms) == SoundResult::Success) {
            seenBeforeSoundStep.push_back(ms);
        }
    });
    Tick(3);
    // Elapsed times are 78.125, 93.75 and 109.375 ms. The last is capped at the 100 ms length: the
    // event is past its end but still answers, since this frame's sound step has yet to run.
    EXPECT_EQ(seenBeforeSoundStep, (std::vector<std::int32_t>{78, 93, 100}));
    EXPECT_EQ(ends.size(), 1u) << "the event ended on real time although the time scale is 0";

    EXPECT_EQ(SoundEngine::GetSourcePlayPosition(id, position), SoundResult::Fail) << "ended";
    // A failed query also resets the output, which held 62 before.
    EXPECT_EQ(position, 0);
    EXPECT_EQ(SoundEngine::GetSourcePlayPosition(silent, position), SoundResult::Fail) << "posted without the flag";
    EXPECT_EQ(SoundEngine::GetSourcePlayPosition(kInvalidPlayingId, position), SoundResult::Fail);
}

TEST_F(SoundEngineTest, StoppedEventGetsItsEndCallbackInTheNextSoundStep) {
    const PlayingId loop = PostRecorded("Play_Loop");
    Tick(100);
    EXPECT_TRUE(ends.empty()) << "an endless event only ends when stopped";

    SoundEngine::StopPlayingID(loop);
    EXPECT_FALSE(SoundTestView::IsPlaying(loop));
    EXPECT_TRUE(ends.empty()) << "never inside the stop call";
    // Neither a second stop nor an id that was not posted adds a callback or cancels the one
    // waiting.
    SoundEngine::StopPlayingID(loop);
    SoundEngine::StopPlayingID(12345);

    Tick();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].playingId, loop);
    Tick();
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(SoundEngineTest, EndsOfOneStepArriveInTheOrderTheEventsEnded) {
    const PlayingId line = PostRecorded("Play_Line");
    Tick(4);  // 62.5 ms
    const PlayingId loop = PostRecorded("Play_Loop");
    const PlayingId shortOne = PostRecorded("Play_Short");  // ends at 82.5 ms, before the line (100 ms)
    SoundEngine::StopPlayingID(loop);
    const PlayingId ended = PostRecorded("Play_Loop");
    SoundTestView::EndEvent(ended);
    Tick(1, 1.0f / 16.0f);  // to 125 ms: all four end in this one step

    std::vector<PlayingId> order;
    for (const auto& end : ends) {
        order.push_back(end.playingId);
    }
    // The order goes by end time, not by posting: loop and ended both finish at 62.5 ms, in the
    // order they were ended, then the short one at 82.5 and the line at 100. The line was posted
    // first and comes last.
    EXPECT_EQ(order, (std::vector<PlayingId>{loop, ended, shortOne, line}));
}

TEST_F(SoundEngineTest, CallbacksMayPostAndAFailingOneDoesNotStopTheOthers) {
    PlayingId next = kInvalidPlayingId;
    // Both events end in the same step. This callback's exception has to be caught and logged so
    // that the other one still runs.
    SoundEngine::PostEvent("Play_Short", speaker, SoundCallbackType::kEndOfEvent,
                           [](const SoundCookie&, std::uint32_t, const SoundCallbackInfo&) {
                               throw InvalidOperationError("callback failed");
                           });
    SoundEngine::PostEvent(
        "Play_Short", speaker, SoundCallbackType::kEndOfEvent,
        [&](const SoundCookie&, std::uint32_t, const SoundCallbackInfo&) { next = PostRecorded("Play_Short"); });
    // Two ticks make 31.25 ms, past the 20 ms length. The event posted from the callback starts in
    // that second step, so it needs two more ticks of its own.
    Tick(2);
    EXPECT_TRUE(log().Contains(LogType::Exception, "callback failed"));
    ASSERT_NE(next, kInvalidPlayingId);
    EXPECT_TRUE(SoundTestView::IsPlaying(next));
    Tick(2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].playingId, next);
}

TEST_F(SoundEngineTest, CallbackIsOnlyCalledWhenTheEndFlagAsksForIt) {
    int calls = 0;
    const auto count = [&calls](const SoundCookie&, std::uint32_t, const SoundCallbackInfo&) { ++calls; };
    // A callback is passed but the end flag is not, so the callback stays unused while the event
    // still runs out normally.
    const PlayingId positionOnly =
        SoundEngine::PostEvent("Play_Short", speaker, SoundCallbackType::kEnableGetSourcePlayPosition, count);
    const PlayingId plain = SoundEngine::PostEvent("Play_Short", speaker);
    Tick(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(SoundTestView::IsPlaying(positionOnly));
    EXPECT_FALSE(SoundTestView::IsPlaying(plain));
}

TEST_F(SoundEngineTest, EventOutlivesItsGameObjectSafely) {
    const auto holder = MakeObject("OneShot");
    // The object is also the cookie. The event plays on after the object is destroyed and its
    // callback still arrives, with a cookie reference that has become false.
    const PlayingId id =
        SoundEngine::PostEvent("Play_Line", holder, SoundCallbackType::kEndOfEvent, Recorder(), holder);
    SoundEngine::SetSwitch("Surface", "Stone", holder);
    Object::Destroy(holder.Get());
    Tick();
    EXPECT_FALSE(holder);
    EXPECT_FALSE(SoundTestView::Switch("Surface", holder).has_value());

    TickSeconds(0.1f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].playingId, id);
    EXPECT_FALSE(ends[0].cookie.As<Ref<GameObject>>());
    EXPECT_EQ(SoundEngine::SetSwitch("Surface", "Wood", holder), SoundResult::Fail);
}

TEST_F(SoundEngineTest, RefusedPostsReturnTheInvalidIdAndWarn) {
    const auto gone = MakeObject("Gone");
    Object::DestroyImmediate(gone.Get());
    struct Case {
        const char* what;
        // Kept as functions so that each post happens after the log is cleared, which ties exactly
        // one warning to one case.
        std::function<PlayingId()> post;
    };
    const std::vector<Case> cases = {
        {"unknown name", [&] { return SoundEngine::PostEvent("Play_Nothing", speaker); }},
        {"unknown id", [&] { return SoundEngine::PostEvent(SoundEngine::GetIDFromString("Play_Nothing"), speaker); }},
        {"no object", [&] { return SoundEngine::PostEvent("Play_Line", Ref<GameObject>()); }},
        {"destroyed object", [&] { return SoundEngine::PostEvent("Play_Line", gone, kEndAndPosition, Recorder()); }},
    };
    for (const auto& c : cases) {
        log().Clear();
        EXPECT_EQ(c.post(), kInvalidPlayingId) << c.what;
        EXPECT_EQ(log().Count(LogType::Warning), 1) << c.what;
    }
    EXPECT_TRUE(SoundTestView::Posts().empty());
    Tick(10);
    EXPECT_TRUE(ends.empty());
}

TEST_F(SoundEngineTest, TestViewRecordsPostsAndValues) {
    const auto other = MakeObject("Other");
    const PlayingId a = SoundEngine::PostEvent("Play_Line", speaker);
    const PlayingId b =
        SoundEngine::PostEvent(SoundEngine::GetIDFromString("Play_Short"), other, kEndAndPosition, Recorder());
    ASSERT_EQ(SoundTestView::Posts().size(), 2u);
    // Taken after both posts, since the reference points into the record, and not used past
    // ClearPosts below.
    const SoundPost& second = SoundTestView::Posts()[1];
    EXPECT_NE(a, b);
    EXPECT_EQ(second.playingId, b);
    EXPECT_EQ(second.eventName, "Play_Short");
    EXPECT_EQ(second.gameObject, other);
    EXPECT_EQ(second.flags, kEndAndPosition);
    EXPECT_EQ(SoundTestView::PostedOn(speaker), std::vector<std::string>{"Play_Line"});

    EXPECT_EQ(SoundEngine::SetRTPCValue("Volume", 0.5f), SoundResult::Success);
    EXPECT_EQ(SoundEngine::SetRTPCValue("Volume", 0.25f, speaker), SoundResult::Success);
    EXPECT_EQ(SoundEngine::SetSwitch("Surface", "Stone", speaker), SoundResult::Success);
    EXPECT_EQ(SoundEngine::SetState("Music", "Calm"), SoundResult::Success);
    EXPECT_EQ(SoundEngine::SetSwitch("Surface", "Stone", Ref<GameObject>()), SoundResult::Fail);
    EXPECT_EQ(SoundEngine::SetRTPCValue("", 1.0f), SoundResult::Fail);

    EXPECT_EQ(SoundTestView::GlobalRtpc("Volume"), 0.5f);
    EXPECT_EQ(SoundTestView::Rtpc("Volume", speaker), 0.25f);
    // A global value does not stand in for a missing one on an object: Volume is 0.5 globally and
    // 0.25 on the speaker, and other reports none.
    EXPECT_FALSE(SoundTestView::Rtpc("Volume", other).has_value());
    EXPECT_EQ(SoundTestView::Switch("Surface", speaker), "Stone");
    EXPECT_FALSE(SoundTestView::Switch("Surface", other).has_value());
    EXPECT_EQ(SoundTestView::State("Music"), "Calm");

    SoundTestView::ClearPosts();
    EXPECT_TRUE(SoundTestView::Posts().empty());
    EXPECT_TRUE(SoundTestView::IsPlaying(a)) << "clearing the record stops nothing";
}

TEST_F(SoundEngineTest, BankRefusesBadRegistrations) {
    EXPECT_THROW(SoundBank::RegisterEvent("", 10), ArgumentError);
    // The fixture has already registered Play_Line, so this is the duplicate case.
    EXPECT_THROW(SoundBank::RegisterEvent("Play_Line", 10), ArgumentError);
    EXPECT_THROW(SoundBank::RegisterEvent("Play_Bad", -2), ArgumentOutOfRangeError);
    EXPECT_FALSE(SoundBank::Contains("Play_Bad"));

    SoundBank::RegisterEvent("Play_Instant", 0);
    int calls = 0;
    SoundEngine::PostEvent("Play_Instant", speaker, SoundCallbackType::kEndOfEvent,
                           [&calls](const SoundCookie&, std::uint32_t, const SoundCallbackInfo&) { ++calls; });
    Tick();
    EXPECT_EQ(calls, 1) << "a zero-length event ends in the next sound step";
}

}  // namespace
}  // namespace corvane::testing
