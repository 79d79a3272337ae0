/*
 * Builds sequences from lists of probe steps and checks where each step lands in time, then how
 * playing, reversing, rebuilding and destroying behave. AddStep appends to the player's entries,
 * so the order of the calls is the order of building. Play builds the sequence if there is none,
 * starts it or begins a reversal, and the tests follow the result through the probes' values, the
 * posted sounds and the listener's notices. Times are chosen to fall on whole frames of 1/64 s,
 * which lets many comparisons be exact.
 */
#include "presentation/sequences/TweenSequencePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sound/SoundBank.h"
#include "platform/tween/Tweens.h"
#include "presentation/sequences/ITweenSequenceListener.h"
#include "presentation/sequences/TransformTweenStep.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A step that tweens its own value from 0 to 1, linearly, and counts its resets.
class ProbeStep : public TweenStep {
public:
    float length = 1.0f;
    float value = 0.0f;
    std::vector<std::string>* resets = nullptr;

    float Duration() const override { return length; }
    Tween CreateTween() override {
        // The getter and setter capture this, so the step has to outlive its tween. From fixes the
        // start at 0 whatever the value is at that moment.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, length)
            .From(0.0f)
            .SetEase(Ease::Linear);
    }
    void Reset() override {
        if (resets != nullptr) {
            resets->push_back(gameObject()->name());
        }
    }
};

// Writes to a list it does not own and does not check the pointer, so notices must be set before
// the player sends anything.
class NoticeRecorder : public Behaviour, public ITweenSequenceListener {
public:
    std::vector<std::string>* notices = nullptr;
    void OnSequencePlay() override { notices->push_back("play"); }
    void OnSequenceEnd() override { notices->push_back("end"); }
};

class TweenSequencePlayerTest : public EngineFixture {
protected:
    TweenSequencePlayerTest() {
        SoundBank::RegisterEvent("Play_Open", 100);
        SoundBank::RegisterEvent("Play_Close", 100);
        player = MakeComponent<TweenSequencePlayer>("Player");
        player->openSound = SoundEvent("Play_Open");
        player->closeSound = SoundEvent("Play_Close");
        auto listenerObject = MakeObject("Listener", player->gameObject());
        listenerObject->SetActive(false);  // inactive listeners hear too
        listenerObject->AddComponent<NoticeRecorder>()->notices = &notices;
    }

    // Call it before Build or Play, since the entries are read while the sequence is built. The
    // delay and length are in seconds.
    Ref<ProbeStep> AddStep(const std::string& name, TweenStepPlacement kind, float delay, float length) {
        auto step = MakeComponent<ProbeStep>(name);
        step->length = length;
        step->resets = &resets;
        player->entries.push_back({step, kind, delay});
        return step;
    }

    Ref<TweenSequencePlayer> player;
    std::vector<std::string> notices;
    std::vector<std::string> resets;
};

// A runs from 0 to 1. B is inserted 0.5 s after A's end and runs from 1.5 to 3.5. C has no delay
// of its own but starts at 1.5 too, because B's delay has already moved the insert point. D is
// appended after the longest of them and runs from 3.5 to 4.5.
TEST_F(TweenSequencePlayerTest, AppendedAndInsertedStepsLandWhereTheirDelaysPlaceThem) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 1.0f);
    auto b = AddStep("B", TweenStepPlacement::Insert, 0.5f, 2.0f);
    auto c = AddStep("C", TweenStepPlacement::Insert, 0.0f, 1.0f);
    auto d = AddStep("D", TweenStepPlacement::Append, 0.0f, 1.0f);
    player->Build();
    const Sequence& sequence = player->sequence();
    EXPECT_FLOAT_EQ(sequence.Duration(), 4.5f);

    struct Sample {
        float at;
        float a, b, c, d;
    };
    const Sample samples[] = {
        {0.5f, 0.5f, 0.0f, 0.0f, 0.0f},  {1.25f, 1.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.25f, 0.5f, 0.0f},
        {3.0f, 1.0f, 0.75f, 1.0f, 0.0f}, {4.0f, 1.0f, 1.0f, 1.0f, 0.5f},
    };
    for (const Sample& s : samples) {
        sequence.Goto(s.at);
        EXPECT_FLOAT_EQ(a->value, s.a) << "at " << s.at;
        EXPECT_FLOAT_EQ(b->value, s.b) << "at " << s.at;
        EXPECT_FLOAT_EQ(c->value, s.c) << "at " << s.at;
        EXPECT_FLOAT_EQ(d->value, s.d) << "at " << s.at;
    }
}

TEST_F(TweenSequencePlayerTest, AnAppendedDelayLeavesAGap) {
    AddStep("A", TweenStepPlacement::Append, 0.0f, 1.0f);
    auto b = AddStep("B", TweenStepPlacement::Append, 0.5f, 1.0f);
    player->Build();
    EXPECT_FLOAT_EQ(player->sequence().Duration(), 2.5f);
    // A ends at 1.0 and the delay lasts until 1.5, so B is just starting here and is halfway at
    // 2.0.
    player->sequence().Goto(1.5f);
    EXPECT_EQ(b->value, 0.0f);
    player->sequence().Goto(2.0f);
    EXPECT_FLOAT_EQ(b->value, 0.5f);
}

// An insert starts where the last append ended, the append's delay included.
TEST_F(TweenSequencePlayerTest, AnInsertAfterADelayedAppendStartsAtTheAppendsEnd) {
    // A runs from 0.5 to 1.5 and B from 1.5 to 2.5, which puts B a quarter of the way at 1.75.
    AddStep("A", TweenStepPlacement::Append, 0.5f, 1.0f);
    auto b = AddStep("B", TweenStepPlacement::Insert, 0.0f, 1.0f);
    player->Build();
    EXPECT_FLOAT_EQ(player->sequence().Duration(), 2.5f);
    player->sequence().Goto(1.75f);
    EXPECT_FLOAT_EQ(b->value, 0.25f);
}

TEST_F(TweenSequencePlayerTest, OpeningPlaysForwardToTheEndAndOpeningAgainOnlyNotifiesAndSounds) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 0.5f);
    player->Play(true);
    EXPECT_EQ(PostedEvents(), std::vector<std::string>{"Play_Open"});
    TickSeconds(0.25f);
    EXPECT_EQ(notices, std::vector<std::string>{"play"});
    EXPECT_GT(a->value, 0.0f);
    EXPECT_LT(a->value, 1.0f);
    Tick(1, 0.3f);  // a long frame across the end
    EXPECT_EQ(a->value, 1.0f);
    EXPECT_EQ(notices, (std::vector<std::string>{"play", "end"}));

    // With nothing left to play there is no second "play" notice, but the "end" notice and the
    // sound still come, so a caller waiting for either is not left hanging.
    player->Play(true);
    EXPECT_EQ(notices, (std::vector<std::string>{"play", "end", "end"})) << "at the open end already";
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Open", "Play_Open"}));
    Tick(4);
    EXPECT_EQ(a->value, 1.0f) << "nothing moves";
}

TEST_F(TweenSequencePlayerTest, ClosingANeverPlayedPlayerBuildsItAndEndsAtOnce) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 0.5f);
    // A new sequence stands at time 0, which is already the closed end. Play has to build it
    // first, then reports "end" without a "play" before it.
    player->Play(false);
    EXPECT_FALSE(player->sequence().IsEmpty());
    EXPECT_EQ(notices, std::vector<std::string>{"end"});
    EXPECT_EQ(PostedEvents(), std::vector<std::string>{"Play_Close"});
    Tick(4);
    EXPECT_EQ(a->value, 0.0f);
}

// The slow-down takes half of reversalTime, 0.25 s, the hold another 0.25 s, and the speed-up the
// last 0.25 s. The flip and its sound come at the end of the hold, 0.5 s after the request.
TEST_F(TweenSequencePlayerTest, ARequestWhileMovingSlowsToAStandstillHoldsFlipsAndSpeedsUp) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 8.0f);
    player->reversalTime = 0.5f;
    player->reversalHold = 0.25f;
    player->closeTimeScale = 2.0f;
    player->Play(true);
    TickSeconds(1.0f);
    const float before = a->value;
    player->Play(false);
    const Sequence& sequence = player->sequence();
    TickSeconds(0.25f);
    EXPECT_EQ(sequence.timeScale(), 0.0f) << "half the reversal time to stand still";
    EXPECT_EQ(PostedEvents(), std::vector<std::string>{"Play_Open"});
    // One frame short of the end of the hold, so the close sound must not have been posted yet.
    TickSeconds(0.25f - kFrame);
    EXPECT_EQ(PostedEvents(), std::vector<std::string>{"Play_Open"}) << "holding";
    Tick(2);
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Open", "Play_Close"}));
    EXPECT_TRUE(sequence.IsBackwards());
    Tick(1, 0.25f);  // one long frame through the speed-up half
    EXPECT_FLOAT_EQ(sequence.timeScale(), 2.0f);
    // While slowing, the sequence gains less than 0.25 s of its 8 s, about 0.03 in value, before
    // it turns back.
    EXPECT_LT(a->value, before + 0.05f);
    // The sequence is at most 1.25 s in, and one second at scale 2 covers 2 s, enough to reach the
    // start.
    TickSeconds(1.0f);
    EXPECT_EQ(a->value, 0.0f);
    EXPECT_EQ(notices.back(), "end");
}

TEST_F(TweenSequencePlayerTest, ARequestInTheDirectionAlreadyPlayingStillRunsAReversalCycle) {
    AddStep("A", TweenStepPlacement::Append, 0.0f, 8.0f);
    player->Play(true);
    TickSeconds(0.5f);
    player->Play(true);
    EXPECT_TRUE(player->reversal().IsActive());
    // With the default settings half a second brings the scale down to 0, and another half second
    // brings it back to 1.
    TickSeconds(0.5f);
    EXPECT_EQ(player->sequence().timeScale(), 0.0f);
    TickSeconds(0.5f + kFrame);
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Open", "Play_Open"}));
    EXPECT_FALSE(player->sequence().IsBackwards());
    EXPECT_FLOAT_EQ(player->sequence().timeScale(), 1.0f);
}

// The close request's reversal is still slowing the sequence when it reaches the open end; opening then must not
// let that reversal flip it closed.
TEST_F(TweenSequencePlayerTest, OpeningASequenceThatStoppedAtTheOpenEndDuringAReversalKillsTheReversal) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 1.0f);
    player->Play(true);
    // This leaves 0.125 s to the open end. The slowing sequence still covers that within the next
    // 0.3 s, before the 0.5 s slow-down is over.
    TickSeconds(0.875f);
    player->Play(false);
    TickSeconds(0.3f);
    // The three asserts pin down the state the test is about; without it the rest would prove
    // nothing.
    ASSERT_EQ(a->value, 1.0f);
    ASSERT_FALSE(player->sequence().IsPlaying());
    ASSERT_TRUE(player->reversal().IsActive()) << "still slowing down";

    player->Play(true);
    // Longer than the old reversal had left, so a flip by it would show as a falling value and a
    // close sound.
    TickSeconds(2.0f);
    EXPECT_EQ(a->value, 1.0f);
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Open", "Play_Open"}));
    EXPECT_FALSE(player->reversal().IsActive());
}

TEST_F(TweenSequencePlayerTest, APlayStartedInsideAnUpdateRunsFromTheNextUpdate) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 0.25f);
    auto runner = MakeComponent<UpdateHook>("Runner");
    runner->action = [this] { player->Play(true); };
    Tick();
    EXPECT_EQ(PostedEvents(), std::vector<std::string>{"Play_Open"});
    EXPECT_EQ(a->value, 0.0f) << "the frame it was started in gives it no time";
    Tick();
    // One frame is 1/64 s, a sixteenth of the 0.25 s tween. These fractions are exact in binary,
    // so plain equality works.
    EXPECT_EQ(a->value, 1.0f / 16.0f);
    Tick(14);
    EXPECT_EQ(a->value, 15.0f / 16.0f);
    EXPECT_EQ(notices, std::vector<std::string>{"play"});
    Tick();  // 0.25 s after the start: where a timed wait started beside it would end
    EXPECT_EQ(a->value, 1.0f);
    EXPECT_EQ(notices, (std::vector<std::string>{"play", "end"}));
}

TEST_F(TweenSequencePlayerTest, RebuildResetsEveryStepInOrderAndReplacesTheSequence) {
    AddStep("A", TweenStepPlacement::Append, 0.0f, 1.0f);
    AddStep("B", TweenStepPlacement::Insert, 0.0f, 1.0f);
    player->Play(true);
    // Copies the handle before Rebuild, since afterwards the player holds only the new sequence.
    const Sequence first = player->sequence();
    player->Rebuild();
    EXPECT_EQ(resets, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(player->sequence().IsActive());
    EXPECT_FALSE(player->sequence() == first);
}

TEST_F(TweenSequencePlayerTest, BadEntriesFailWhileBuildingAfterTheEarlierOnesArePlaced) {
    AddStep("A", TweenStepPlacement::Append, 0.0f, 1.0f);
    player->entries.push_back({Ref<TweenStep>(), TweenStepPlacement::Append, 0.0f});
    // The null entry is met only when its turn comes, so A is already in place and the sequence
    // keeps its one second.
    EXPECT_THROW(player->Build(), NullReferenceError);
    EXPECT_FLOAT_EQ(player->sequence().Duration(), 1.0f);

    player->entries.pop_back();
    AddStep("B", TweenStepPlacement::Append, 0.0f, 1.0f);
    // A value outside the named placements. The duration stays at 1 rather than growing to 2,
    // which shows that this Build began a new sequence instead of adding to the earlier one.
    player->entries.back().kind = static_cast<TweenStepPlacement>(2);
    EXPECT_THROW(player->Build(), ArgumentOutOfRangeError);
    EXPECT_FLOAT_EQ(player->sequence().Duration(), 1.0f);
}

TEST_F(TweenSequencePlayerTest, AMissingSoundFailsWithTheSequenceMovingAndDestroyingKillsIt) {
    auto a = AddStep("A", TweenStepPlacement::Append, 0.0f, 1.0f);
    player->openSound = SoundEvent();
    // The sound is posted after the sequence has started, so the exception leaves the sequence
    // running.
    EXPECT_THROW(player->Play(true), NullReferenceError);
    TickSeconds(0.25f);
    EXPECT_GT(a->value, 0.0f);
    const Sequence sequence = player->sequence();
    auto copy = Instantiate(player->gameObject())->GetComponent<TweenSequencePlayer>();
    EXPECT_TRUE(copy->sequence().IsEmpty()) << "a copy builds its own";
    Destroy(player->gameObject());
    // Destroy takes effect with the frame, so the kill can be checked only after a tick. The
    // handle was copied earlier because the player is gone by then.
    Tick();
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace corvane::testing
