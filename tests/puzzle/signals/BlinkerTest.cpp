/*
 * Checks when a Blinker changes state by stepping the engine frame by frame and watching either
 * State() or the StateChanged event. Settings are assigned before the first Tick, because the
 * component takes its start state and begins its period in that frame. The cases cover exact frame
 * counts, frames longer than a period, a stopped blinker driven by Receive, creation in the middle
 * of an update, and copying.
 */
#include "puzzle/signals/Blinker.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

class BlinkerTest : public EngineFixture {
protected:
    // Frames of kFrame after which each of the first `flips` state changes happened.
    std::vector<int> FlipFrames(const Ref<Blinker>& blinker, int flips, int limit = 1000) {
        // State is polled once per Tick, so frame numbers count from this call and not from the
        // blinker's start. When `limit` runs out the list comes back shorter than `flips`, which
        // fails the caller's comparison instead of looping on.
        std::vector<int> frames;
        bool last = blinker->State();
        for (int frame = 1; frame <= limit && static_cast<int>(frames.size()) < flips; ++frame) {
            Tick();
            if (blinker->State() != last) {
                last = blinker->State();
                frames.push_back(frame);
            }
        }
        return frames;
    }
};

TEST_F(BlinkerTest, ARunningBlinkerFlipsEveryPeriodFromItsStartState) {
    auto blinker = MakeComponent<Blinker>("Blinker");
    blinker->startState = true;
    blinker->period = 0.5f;
    EventRecorder<bool> changes(blinker->StateChanged);

    Tick();  // start: Restart takes the start state, then the first update counts
    EXPECT_TRUE(blinker->State());

    // 32 frames make 0.5 s; the first one was the start frame.
    EXPECT_EQ(FlipFrames(blinker, 3), (std::vector<int>{31, 63, 95}));
    // Three flips plus the switch from off to the start state, which the recorder hears because it
    // was attached before the first Tick.
    EXPECT_EQ(changes.Count(), 4u);
}

TEST_F(BlinkerTest, AtSixtyFramesASecondFlipsComeNoEarlierThanThePeriodAndWithinAFrameOfIt) {
    auto blinker = MakeComponent<Blinker>("Blinker");
    const float frame = 1.0f / 60.0f;
    float now = 0.0f;
    float lastFlip = -1.0f;
    bool state = blinker->State();
    int flips = 0;
    Tick(1, frame);
    now += frame;
    lastFlip = now - frame;  // the period started counting in the start frame's update
    while (flips < 5) {
        Tick(1, frame);
        now += frame;
        if (blinker->State() != state) {
            state = blinker->State();
            const float interval = now - lastFlip;
            // The period is left at its default here, which these bounds take to be one second.
            // The 1e-4 absorbs the rounding that builds up in `now`; the upper bound allows one
            // more frame because a flip can only happen in an update.
            EXPECT_GE(interval, 1.0f - 1e-4f);
            EXPECT_LE(interval, 1.0f + frame + 1e-4f);
            lastFlip = now;
            ++flips;
        }
    }
}

TEST_F(BlinkerTest, ALongFrameFlipsOnceAndDropsItsOvershoot) {
    auto blinker = MakeComponent<Blinker>("Blinker");
    blinker->period = 0.25f;
    Tick();
    EventRecorder<bool> changes(blinker->StateChanged);

    Tick(1, 0.3f);  // more than the period left: one flip, and the next period starts whole
    EXPECT_EQ(changes.Count(), 1u);
    // A full period is left. Carrying the overshoot into the next period would leave less than
    // 0.25.
    EXPECT_FLOAT_EQ(blinker->timeLeft(), 0.25f);

    Tick(1, 0.3f);  // again longer than a whole period: still a single flip
    EXPECT_EQ(changes.Count(), 2u);
    // 0.25 s is 16 frames, so 15 leave the state alone and the next one flips it. With 0.05 s of
    // overshoot carried over, the flip would already have come in the 13th frame.
    Tick(15);
    EXPECT_EQ(changes.Count(), 2u);
    Tick();
    EXPECT_EQ(changes.Count(), 3u);
}

TEST_F(BlinkerTest, AStoppedBlinkerBlinksWhileSignalledAndKeepsItsStateWhenTheSignalEnds) {
    auto blinker = MakeComponent<Blinker>("Blinker");
    blinker->running = false;
    blinker->period = 0.25f;
    TickSeconds(1.0f);
    EXPECT_FALSE(blinker->State());

    blinker->Receive(true);
    EXPECT_FALSE(blinker->State()) << "receiving neither flips nor restarts";
    Tick(16);
    EXPECT_TRUE(blinker->State());
    // Eight frames use up half of the second period, which is the 0.125 s still left at the end.
    Tick(8);
    blinker->Receive(false);
    TickSeconds(2.0f);
    EXPECT_TRUE(blinker->State());
    EXPECT_FLOAT_EQ(blinker->timeLeft(), 0.125f) << "the time is frozen while stopped";
}

TEST_F(BlinkerTest, ABlinkerCreatedInsideAnUpdateCountsItsFirstPeriodFromItsStart) {
    auto hook = MakeComponent<UpdateHook>("Hook");
    Ref<Blinker> blinker;
    hook->action = [&] {
        blinker = hook->gameObject()->AddComponent<Blinker>();
        blinker->period = 0.25f;
    };
    Tick();
    ASSERT_TRUE(blinker);
    // The first flip comes after 16 frames and not 15 as it would after an ordinary start frame:
    // the frame that created the blinker used up none of its period.
    EXPECT_EQ(FlipFrames(blinker, 2), (std::vector<int>{16, 32}));
}

TEST_F(BlinkerTest, ACopyStartsWithoutTheOriginalsInputOrTime) {
    auto blinker = MakeComponent<Blinker>("Blinker");
    blinker->running = false;
    blinker->period = 0.25f;
    Tick();
    blinker->Receive(true);
    Tick(4);

    // The original is signalled and part of the way through a period when it is copied. The
    // configured period goes along to the copy; the received signal does not.
    auto copy = Instantiate(blinker->gameObject())->GetComponent<Blinker>();
    EXPECT_FALSE(copy->signalled());
    EXPECT_FLOAT_EQ(copy->period, 0.25f);
    Tick(40);
    EXPECT_FALSE(copy->State());
}

}  // namespace
}  // namespace corvane::testing
