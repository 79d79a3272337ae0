/*
 * Fixes the exact frame and order in which routines resume, and how they end: by finishing, being
 * stopped, throwing, or losing their object. The fixture makes a Runner whose routines append
 * marks with the current frame number, and the tests start routines, advance time with Tick() and
 * look the marks up by name or order. A routine runs up to its first unmet wait inside
 * StartCoroutine(), and later steps happen during ticks. The last two tests run routines of a
 * second component on the Runner, to separate the object that starts a routine from the one whose
 * code it runs.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A behaviour whose routines write numbered marks with the frame in which they happened.
class Runner : public Behaviour {
public:
    // In order of execution, so the list shows order as well as frames. Tests that loop over cases
    // clear it between them.
    std::vector<std::pair<std::string, int>> marks;
    void Mark(const std::string& what) { marks.emplace_back(what, Time::frameCount()); }

    Coroutine Seconds(float seconds) {
        Mark("begin");
        co_await WaitForSeconds(seconds);
        Mark("end");
    }
    Coroutine Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Mark("real");
    }
    Coroutine Child() {
        Mark("child.begin");
        co_await NextFrame{};
        Mark("child.end");
    }
    // Awaits the child directly, without StartCoroutine, so the two form one chain that stops and
    // fails together.
    Coroutine Parent() {
        Mark("parent.begin");
        co_await Child();
        Mark("parent.after");
        co_await NextFrame{};
        Mark("parent.end");
    }
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
    // Waits on a routine that was started separately. Unlike a nested child, it is not ended by
    // whatever ends this one.
    Coroutine WaitFor(CoroutineHandle other) {
        co_await other;
        Mark("released");
    }
    // The flag is read through the pointer at each check, so it must outlive the routine.
    Coroutine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark("until");
    }
    Coroutine Failing() {
        co_await NextFrame{};
        throw InvalidOperationError("routine failed");
    }
    // Waits in the given way, then marks its name.
    Coroutine WaitThenMark(std::string name, int kind, float seconds) {
        // Kind 0 waits for scaled seconds, 1 for the next fixed update, anything else for the end
        // of the frame. Only kind 0 uses `seconds`.
        if (kind == 0) {
            co_await WaitForSeconds(seconds);
        } else if (kind == 1) {
            co_await WaitForFixedUpdate{};
        } else {
            co_await WaitForEndOfFrame{};
        }
        Mark(name);
    }
    Coroutine NextFrameThenMark(std::string name) {
        co_await NextFrame{};
        Mark(name);
    }
    Coroutine WaitForThenMark(CoroutineHandle other, std::string name) {
        co_await other;
        Mark(name);
    }
    // Each frame appends its id; the first time, it stops `victim` if given.
    Coroutine AppendEachFrame(std::vector<int>* out, int id, const CoroutineHandle* victim) {
        for (;;) {
            co_await NextFrame{};
            // The victim's handle is read here, on resuming, and not when this routine starts,
            // because the victim may be started later. Once it has stopped, IsRunning() is false
            // and the call is not repeated.
            if (victim != nullptr && victim->IsRunning()) {
                StopCoroutine(*victim);
            }
            out->push_back(id);
        }
    }
    // The mark is reached only if the child's exception fails to end its caller.
    Coroutine ParentOfFailing() {
        co_await Failing();
        Mark("never");
    }
};

class CoroutineTest : public EngineFixture {
protected:
    Ref<Runner> runner = MakeComponent<Runner>("runner");
    std::vector<std::string> What() const {
        std::vector<std::string> what;
        for (const auto& mark : runner->marks) {
            what.push_back(mark.first);
        }
        return what;
    }
    // Gives the frame of the first mark with that name, so a repeating "tick" reports its
    // earliest. Returns -1 if there is none, which cannot be mistaken for a frame since tests
    // begin at 0.
    int FrameOf(const std::string& what) const {
        for (const auto& mark : runner->marks) {
            if (mark.first == what) {
                return mark.second;
            }
        }
        return -1;
    }
};

TEST_F(CoroutineTest, TimedWaitsCountScaledTimeAndZeroCostsAFrame) {
    struct Case {
        float seconds;
        int framesToEnd;
    };
    // A wait ends in the first frame at which enough time has passed: 4.5 frames are not covered
    // after four ticks, so the fifth ends it. Zero seconds still takes one frame.
    for (const Case& c : {Case{0.0f, 1}, Case{kFrame, 1}, Case{4 * kFrame, 4}, Case{4.5f * kFrame, 5}}) {
        // FrameOf() finds the earliest mark, so an "end" left from the previous case would be
        // found instead of the new one.
        runner->marks.clear();
        runner->StartCoroutine(runner->Seconds(c.seconds));
        // The frame count runs on from case to case, so only the difference is compared.
        const int begin = Time::frameCount();
        // More ticks than the longest case needs, so a late end shows up as a wrong number and not
        // as a missing mark.
        Tick(8);
        EXPECT_EQ(FrameOf("end") - begin, c.framesToEnd) << "seconds " << c.seconds;
    }
}

TEST_F(CoroutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaits) {
    runner->StartCoroutine(runner->Seconds(kFrame));
    runner->StartCoroutine(runner->Realtime(2 * kFrame));
    // Set after both waits have begun: a change of scale affects waits already under way.
    Time::SetTimeScale(0.0f);
    Tick(10);
    EXPECT_EQ(FrameOf("end"), -1);
    EXPECT_EQ(FrameOf("real"), 2);
    Time::SetTimeScale(1.0f);
    Tick();
    // Ten frozen frames added nothing to the one-frame wait, so the first frame at normal scale,
    // number 11, completes it.
    EXPECT_EQ(FrameOf("end"), 11);
}

TEST_F(CoroutineTest, NestedRoutineResumesTheCallerInTheFrameItEnds) {
    runner->StartCoroutine(runner->Parent());
    EXPECT_EQ(What(), (std::vector<std::string>{"parent.begin", "child.begin"})) << "runs to the first wait at once";
    Tick();
    EXPECT_EQ(FrameOf("child.end"), 1);
    // The caller goes on in the same frame as its child. Its own wait for the next frame is
    // therefore counted from frame 1 and ends in frame 2.
    EXPECT_EQ(FrameOf("parent.after"), 1);
    Tick();
    EXPECT_EQ(FrameOf("parent.end"), 2);
}

TEST_F(CoroutineTest, StoppingAParentEndsItsNestedRoutineButNotIndependentOnes) {
    auto parent = runner->StartCoroutine(runner->Parent());
    auto independent = runner->StartCoroutine(runner->Forever());
    // Parent and child have both run to their first wait, so what is stopped here is a chain
    // suspended inside the child.
    runner->StopCoroutine(parent);
    EXPECT_FALSE(parent.IsRunning());
    Tick(2);
    EXPECT_EQ(FrameOf("child.end"), -1);
    EXPECT_TRUE(independent.IsRunning());
    EXPECT_EQ(FrameOf("tick"), 1);
}

TEST_F(CoroutineTest, DeactivationEndsRoutinesAndDisablingDoesNot) {
    auto routine = runner->StartCoroutine(runner->Forever());
    // A disabled component keeps its routines; only deactivating the object ends them.
    runner->SetEnabled(false);
    Tick();
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(FrameOf("tick"), 1);

    runner->gameObject()->SetActive(false);
    // Ended by the SetActive call itself, with no tick in between.
    EXPECT_FALSE(routine.IsRunning());
    runner->gameObject()->SetActive(true);
    // Reactivation does not bring the old routine back, but new ones can be started again.
    EXPECT_TRUE(runner->StartCoroutine(runner->Forever()).IsRunning());

    runner->gameObject()->SetActive(false);
    // On an inactive object the start is refused with an empty handle and a logged error, not an
    // exception.
    EXPECT_FALSE(runner->StartCoroutine(runner->Forever()));
    EXPECT_TRUE(log().Contains(LogType::Error, "is inactive"));
}

TEST_F(CoroutineTest, WaitingOnAHandleResumesWhenItEndsForAnyReason) {
    auto forever = runner->StartCoroutine(runner->Forever());
    runner->StartCoroutine(runner->WaitFor(forever));
    Tick(2);
    EXPECT_EQ(FrameOf("released"), -1);
    // Stopped between frames 2 and 3, so the waiter resumes in frame 3. Being stopped releases
    // waiters just as finishing does.
    runner->StopCoroutine(forever);
    Tick();
    EXPECT_EQ(FrameOf("released"), 3);

    runner->marks.clear();
    runner->StartCoroutine(runner->WaitFor(forever));
    Tick();
    EXPECT_EQ(FrameOf("released"), 4) << "a finished handle costs one frame";
}

TEST_F(CoroutineTest, RoutinesEndingOneKindOfWaitInTheSameFrameResumeInStartOrder) {
    struct Case {
        const char* what;
        int kind;
    };
    // With a fixed step as long as a frame, the ticks below are sure to include one for the fixed
    // update case.
    Time::SetFixedDeltaTime(kFrame);
    for (const Case& c : {Case{"seconds", 0}, Case{"fixed update", 1}, Case{"end of frame", 2}}) {
        SCOPED_TRACE(c.what);
        runner->marks.clear();
        // A seconds wait: the first waits three frames, the second, started two frames later, one. The other
        // waits end at the next fixed step or frame end for both.
        runner->StartCoroutine(runner->WaitThenMark("first", c.kind, 3 * kFrame));
        if (c.kind == 0) {
            Tick(2);
        }
        runner->StartCoroutine(runner->WaitThenMark("second", c.kind, kFrame));
        Tick(3);
        ASSERT_EQ(What(), (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(FrameOf("first"), FrameOf("second"));
    }
}

// Past the count where the frame step reads ahead, routines still resume in start order, and one stopped by an
// earlier routine in the same step is not resumed.
TEST_F(CoroutineTest, ManyRoutinesResumeInStartOrderAndOneStoppedMidStepStaysStopped) {
    constexpr int kRoutines = 5000;
    constexpr int kVictim = 4000;
    std::vector<int> order;
    // Sized before the loop because routine 10 is given the address of element 4000. Growing the
    // vector could move that element, and the handle itself is filled in only when the loop gets
    // there.
    std::vector<CoroutineHandle> handles(kRoutines);
    for (int i = 0; i < kRoutines; ++i) {
        const CoroutineHandle* victim = i == 10 ? &handles[kVictim] : nullptr;
        handles[static_cast<std::size_t>(i)] = runner->StartCoroutine(runner->AppendEachFrame(&order, i, victim));
    }
    Tick(2);
    std::vector<int> expected;
    // The victim is missing from both frames: routine 10 resumes before it in the first tick and
    // stops it before its turn. That leaves 2 * 4999 = 9998 entries.
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < kRoutines; ++i) {
            if (i != kVictim) {
                expected.push_back(i);
            }
        }
    }
    EXPECT_EQ(order, expected);
}

TEST_F(CoroutineTest, AChainOfRoutinesEachWaitingOnTheNextResumesInTheFrameTheLastEnds) {
    // Started from the end of the chain backwards, since each waiter needs the handle of the
    // routine it waits on.
    const CoroutineHandle last = runner->StartCoroutine(runner->NextFrameThenMark("third"));
    const CoroutineHandle middle = runner->StartCoroutine(runner->WaitForThenMark(last, "second"));
    runner->StartCoroutine(runner->WaitForThenMark(middle, "first"));
    Tick(3);
    // The end of the last routine travels up the chain, so the marks come in reverse of the order
    // in which the routines wait on each other.
    ASSERT_EQ(What(), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(FrameOf("second"), FrameOf("third")) << "no frame of lag per link";
    EXPECT_EQ(FrameOf("first"), FrameOf("third"));
}

TEST_F(CoroutineTest, CustomWaitIsCheckedAtOnceThenEveryFrame) {
    bool flag = true;
    runner->StartCoroutine(runner->Until(&flag));
    EXPECT_EQ(FrameOf("until"), 0) << "a condition that holds costs no frame";
    runner->marks.clear();
    flag = false;
    runner->StartCoroutine(runner->Until(&flag));
    // The condition is false in frames 1 to 3. The flag is set after that, so the check in frame 4
    // is the first to pass.
    Tick(3);
    EXPECT_EQ(FrameOf("until"), -1);
    flag = true;
    Tick();
    EXPECT_EQ(FrameOf("until"), 4);
}

TEST_F(CoroutineTest, AnExceptionEndsTheWholeChainAndIsLogged) {
    // The exception starts in the nested child, passes through its caller and ends both. The
    // separate waiter below is outside that chain and only sees the handle end.
    auto failing = runner->StartCoroutine(runner->ParentOfFailing());
    auto waiter = runner->StartCoroutine(runner->WaitFor(failing));
    Tick();
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(FrameOf("never"), -1);
    EXPECT_EQ(FrameOf("released"), 1) << "a failed routine still releases its waiters";
    EXPECT_TRUE(log().Contains(LogType::Exception, "routine failed"));
}

// A wait test that throws (a condition reading something gone meanwhile) ends that routine like any other
// failure: logged, its waiters released, and the frame and the frames after it go on.
TEST_F(CoroutineTest, AThrowingWaitTestEndsItsRoutineInsideTheFrame) {
    // The check made on starting asks to keep waiting, and the next one, made during a tick,
    // throws. That puts the failure inside the frame step and not inside StartCoroutine().
    class FailsLater : public CustomYieldInstruction {
    public:
        int checks = 0;
        bool keepWaiting() override {
            if (++checks > 1) {
                throw InvalidOperationError("yield test failed");
            }
            return true;
        }
    };
    int conditionChecks = 0;
    // The same pattern as a plain condition: not met on the first check, throwing on the second.
    // WaitWhile gets it negated, so both forms keep waiting after the first check.
    auto condition = [&conditionChecks]() -> bool {
        if (++conditionChecks > 1) {
            throw InvalidOperationError("condition failed");
        }
        return false;
    };
    struct Case {
        const char* name;
        std::function<Coroutine()> routine;
        const char* message;
    };
    // The condition is passed to the inner lambdas as a parameter and not captured. A coroutine
    // keeps copies of its parameters, whereas captures would sit in a temporary lambda object that
    // is gone by the time the routine resumes.
    const Case cases[] = {
        {"WaitUntil", [&] { return [](auto c) -> Coroutine { co_await WaitUntil(c); }(condition); },
         "condition failed"},
        {"WaitWhile", [&] { return [](auto c) -> Coroutine { co_await WaitWhile([c] { return !c(); }); }(condition); },
         "condition failed"},
        {"CustomYieldInstruction", [] { return []() -> Coroutine { co_await std::make_shared<FailsLater>(); }(); },
         "yield test failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases share this counter. Left above zero, it would make the very first
        // check throw.
        conditionChecks = 0;
        runner->marks.clear();
        log().Clear();
        // An unrelated routine that must keep ticking through the failure and the frames after it.
        auto ticking = runner->StartCoroutine(runner->Forever());
        auto failing = runner->StartCoroutine(c.routine());
        auto waiter = runner->StartCoroutine(runner->WaitFor(failing));
        ASSERT_TRUE(failing.IsRunning()) << "the first check passes";
        const int begin = Time::frameCount();
        ASSERT_NO_THROW(Tick());
        EXPECT_FALSE(failing.IsRunning());
        EXPECT_TRUE(log().Contains(LogType::Exception, c.message));
        EXPECT_EQ(FrameOf("released"), begin + 1) << "its waiters are released in the same step";
        ASSERT_NO_THROW(Tick(2));
        // Still one after two more ticks: the failed routine is not checked or logged again.
        EXPECT_EQ(log().Count(LogType::Exception), 1);
        // One tick for the failure and two more make three frames since `begin`.
        EXPECT_EQ(runner->marks.back(), (std::pair<std::string, int>("tick", begin + 3))) << "later frames go on";
        // Otherwise it would go on marking ticks during the next case.
        runner->StopCoroutine(ticking);
    }
}

TEST_F(CoroutineTest, DestroyingTheOwnerEndsItsRoutines) {
    auto routine = runner->StartCoroutine(runner->Forever());
    // The object goes away during the tick, so its routine is ended in the middle of normal frame
    // processing.
    Destroy(runner->gameObject());
    Tick();
    EXPECT_FALSE(routine.IsRunning());
    // A further frame has to run cleanly with the owner gone.
    Tick();
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// Its routines are started on the Runner, so this component can be destroyed while the one running
// them lives on. The counter belongs to the test and can still be read afterwards.
class Phase : public Behaviour {
public:
    int* steps = nullptr;
    Coroutine Run() {
        for (;;) {
            co_await NextFrame{};
            ++*steps;
        }
    }
    // Awaits a routine of another component, so the child and its caller depend on different
    // objects.
    Coroutine Outer(Runner& host) {
        co_await host.Child();
        ++*steps;
    }
};

TEST_F(CoroutineTest, ARoutineOfADestroyedObjectEndsInsteadOfResuming) {
    int steps = 0;
    auto phase = MakeComponent<Phase>("phase");
    phase->steps = &steps;
    auto running = runner->StartCoroutine(phase->Run());
    auto waiter = runner->StartCoroutine(runner->WaitFor(running));
    Tick();
    EXPECT_EQ(steps, 1);

    // The routine is suspended at its wait. Resuming it would read `steps` from a destroyed
    // component, so it has to be ended instead, although the Runner that started it is alive.
    DestroyImmediate(phase->gameObject());
    Tick();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(FrameOf("released"), 2) << "its waiters are released as for any other end";
}

TEST_F(CoroutineTest, ANestedRoutineDoesNotReturnIntoADestroyedCaller) {
    int steps = 0;
    auto phase = MakeComponent<Phase>("phase");
    phase->steps = &steps;
    auto routine = runner->StartCoroutine(phase->Outer(*runner));
    // Only the caller's object is destroyed. The child uses the Runner and may finish in frame 1,
    // but control must not return into Outer(), which would raise the counter.
    DestroyImmediate(phase->gameObject());
    Tick();
    EXPECT_EQ(FrameOf("child.end"), 1) << "the live child finishes";
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(routine.IsRunning());
}

}  // namespace
}  // namespace corvane::testing
