#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Counts fixed steps and what the clocks read inside them.
class FixedProbe : public Behaviour {
public:
    int steps = 0;
    std::vector<float> stepTimes;
    float stepDelta = 0.0f;
    int fixedResumes = 0;
    void Start() override { StartCoroutine(EveryFixedStep()); }
    void FixedUpdate() override {
        ++steps;
        stepTimes.push_back(Time::time());
        stepDelta = Time::deltaTime();
    }

private:
    Coroutine EveryFixedStep() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            ++fixedResumes;
        }
    }
};

class FrameClockTest : public EngineFixture {};

TEST_F(FrameClockTest, AFrameLongerThanTheMaximumCountsOnlyTheMaximumOfGameTime) {
    Time::SetMaximumDeltaTime(0.5f);
    Time::SetFixedDeltaTime(0.125f);
    Time::SetTimeScale(0.5f);
    auto probe = MakeComponent<FixedProbe>("probe");
    Tick();
    const double realBefore = Time::realtimeSinceStartup();
    const float unscaledBefore = Time::unscaledTime();
    const double timeBefore = Time::timeAsDouble();
    const int stepsBefore = probe->steps;

    Tick(1, 2.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.25f) << "the clamped frame, scaled";
    EXPECT_EQ(Time::timeAsDouble() - timeBefore, 0.25);
    EXPECT_EQ(Time::unscaledTime() - unscaledBefore, 0.5f);
    EXPECT_EQ(Time::realtimeSinceStartup() - realBefore, 2.0) << "real time is not clamped";
    EXPECT_EQ(probe->steps - stepsBefore, 2) << "fixed steps follow the clamped, scaled time";
}

TEST_F(FrameClockTest, AFrameSpanningSeveralFixedStepsRunsEachAndCarriesTheRest) {
    Time::SetFixedDeltaTime(0.125f);
    auto probe = MakeComponent<FixedProbe>("probe");
    Tick(1, 0.0f);  // Start, nothing due

    Tick(1, 0.3125f);  // two and a half steps
    EXPECT_EQ(probe->steps, 2);
    EXPECT_EQ(probe->fixedResumes, 2) << "fixed-update routines resume in every step";
    EXPECT_EQ(probe->stepTimes, (std::vector<float>{0.125f, 0.25f})) << "each step sees its own time";
    EXPECT_EQ(probe->stepDelta, 0.125f);
    EXPECT_EQ(Time::fixedTime(), 0.25f);
    EXPECT_EQ(Time::deltaTime(), 0.3125f) << "the frame's delta is back after the steps";

    Tick(1, 0.0625f);  // the carried half step and this frame's make one
    EXPECT_EQ(probe->steps, 3);
    EXPECT_EQ(Time::fixedTime(), 0.375f);
    EXPECT_EQ(Time::time(), 0.375f);

    Tick(1, 0.0625f);
    EXPECT_EQ(probe->steps, 3) << "nothing is left over";
}

// A routine started in Update waits from that point of the frame: whatever it waits for ends in a later frame,
// except the end of this one.
// Neither 1/60 nor 0.02 is exact in binary: every sixth frame the elapsed time lands on a whole number of steps
// only up to rounding, and that step is still due in that frame.
TEST_F(FrameClockTest, SixtiethFramesAgainstAFiftiethStepRunFloorOfElapsedOverStepAtEveryFrame) {
    Time::SetFixedDeltaTime(0.02f);
    auto probe = MakeComponent<FixedProbe>("probe");
    Tick(1, 0.0f);
    const int before = probe->steps;
    for (int frame = 1; frame <= 600; ++frame) {
        Tick(1, 1.0f / 60.0f);
        // elapsed / step = (frame / 60) / (1 / 50), in whole numbers.
        ASSERT_EQ(probe->steps - before, frame * 5 / 6) << "frame " << frame;
    }
}

TEST_F(FrameClockTest, ARoutineStartedInUpdateResumesInTheNextFrame) {
    class StartsInUpdate : public Behaviour {
    public:
        std::function<Coroutine(StartsInUpdate&)> routine;
        int startFrame = -1;
        int resumeFrame = -1;
        void Update() override {
            if (startFrame < 0) {
                startFrame = Time::frameCount();
                StartCoroutine(routine(*this));
            }
        }
    };
    struct Case {
        const char* name;
        std::function<Coroutine(StartsInUpdate&)> routine;
        int framesToResume;
    };
    const Case cases[] = {
        {"NextFrame",
         [](StartsInUpdate& self) -> Coroutine {
             co_await NextFrame{};
             self.resumeFrame = Time::frameCount();
         },
         1},
        {"WaitForSeconds(0)",
         [](StartsInUpdate& self) -> Coroutine {
             co_await WaitForSeconds(0.0f);
             self.resumeFrame = Time::frameCount();
         },
         1},
        {"WaitForSeconds(one frame)",
         [](StartsInUpdate& self) -> Coroutine {
             co_await WaitForSeconds(kFrame);
             self.resumeFrame = Time::frameCount();
         },
         1},
        {"WaitForSecondsRealtime(0)",
         [](StartsInUpdate& self) -> Coroutine {
             co_await WaitForSecondsRealtime(0.0f);
             self.resumeFrame = Time::frameCount();
         },
         1},
        {"WaitWhile(once)",
         [](StartsInUpdate& self) -> Coroutine {
             int checks = 0;
             co_await WaitWhile([&checks] { return ++checks == 1; });
             self.resumeFrame = Time::frameCount();
         },
         1},
        {"WaitForFixedUpdate",
         [](StartsInUpdate& self) -> Coroutine {
             co_await WaitForFixedUpdate{};
             self.resumeFrame = Time::frameCount();
         },
         1},
        {"WaitForEndOfFrame",
         [](StartsInUpdate& self) -> Coroutine {
             co_await WaitForEndOfFrame{};
             self.resumeFrame = Time::frameCount();
         },
         0},
    };
    Time::SetFixedDeltaTime(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto starter = MakeObject(c.name)->AddComponent<StartsInUpdate>();
        starter->routine = c.routine;
        Tick(3);
        ASSERT_GE(starter->startFrame, 0);
        EXPECT_EQ(starter->resumeFrame - starter->startFrame, c.framesToResume);
    }
}

// Scaled and real time drift apart through the time scale and through a clamped long frame; a wait started
// afterwards counts from its own clock's reading.
TEST_F(FrameClockTest, AWaitStartedAfterTheClocksDriftedCountsFromItsOwnClock) {
    class Waits : public Behaviour {
    public:
        int endFrame = -1;
        Coroutine Realtime(float seconds) {
            co_await WaitForSecondsRealtime(seconds);
            endFrame = Time::frameCount();
        }
        Coroutine Scaled(float seconds) {
            co_await WaitForSeconds(seconds);
            endFrame = Time::frameCount();
        }
    };
    struct Case {
        const char* name;
        bool realtime;
        int framesToEnd;  // 0.25 s at 1/64 s frames and time scale 0.5
    };
    for (const Case& c : {Case{"realtime", true, 16}, Case{"scaled", false, 32}}) {
        SCOPED_TRACE(c.name);
        auto waits = MakeComponent<Waits>("waits");
        Time::SetTimeScale(0.5f);
        Tick(8);
        Tick(1, 2.0f);  // clamped: real time runs ahead of unscaled time too
        ASSERT_NE(Time::realtimeSinceStartup(), Time::unscaledTime());
        ASSERT_NE(Time::unscaledTime(), Time::time());
        const int begin = Time::frameCount();
        waits->StartCoroutine(c.realtime ? waits->Realtime(0.25f) : waits->Scaled(0.25f));
        Tick(c.framesToEnd - 1);
        EXPECT_EQ(waits->endFrame, -1) << "not a frame early";
        Tick();
        EXPECT_EQ(waits->endFrame - begin, c.framesToEnd);
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace corvane::testing
