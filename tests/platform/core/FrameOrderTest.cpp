/*
 * Pins down the order in which one engine tick runs its phases and how fixed steps follow scaled
 * time. Phase hooks, a `LifecycleProbe` and the `Sequencer` coroutines all append to the same
 * static journal, so the order of its entries is the order of execution. Each test builds its own
 * `Engine` and ticks it by hand, passing the frame length in seconds.
 */
#include <gtest/gtest.h>

#include "tests/platform/core/LifecycleRecorder.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Journal = std::vector<std::string>;

// Each routine waits before it records, so starting one leaves no entry; an entry appears only
// when the engine resumes the routine. The endless loops make every later frame record again.
class Sequencer : public Behaviour {
public:
    void Start() override {
        StartCoroutine(EveryFrame());
        StartCoroutine(AtEndOfFrame());
        StartCoroutine(AtFixedUpdate());
    }

private:
    Coroutine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            LifecycleProbe::Journal().push_back("coroutine.NextFrame");
        }
    }
    Coroutine AtEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            LifecycleProbe::Journal().push_back("coroutine.EndOfFrame");
        }
    }
    Coroutine AtFixedUpdate() {
        for (;;) {
            co_await WaitForFixedUpdate{};
            LifecycleProbe::Journal().push_back("coroutine.FixedUpdate");
        }
    }
};

TEST(FrameOrder, EveryPhaseRunsInTheEnginesOrder) {
    Engine engine;
    LifecycleProbe::Journal().clear();
    auto record = [](const char* what) { return [what] { LifecycleProbe::Journal().push_back(what); }; };
    // A hook ends with its subscription, so this list has to stay in scope until the last tick.
    SubscriptionList hooks;
    hooks += engine.AddPhaseHook(FramePhase::Content, record("content"));
    hooks += engine.AddPhaseHook(FramePhase::FixedTweens, record("fixedTweens"));
    hooks += engine.AddPhaseHook(FramePhase::Physics, record("physics"));
    hooks += engine.AddPhaseHook(FramePhase::Input, record("input"));
    hooks += engine.AddPhaseHook(FramePhase::Tweens, record("tweens"));
    hooks += engine.AddPhaseHook(FramePhase::LateTweens, record("lateTweens"));
    hooks += engine.AddPhaseHook(FramePhase::Sound, record("sound"));
    hooks += engine.AddPhaseHook(FramePhase::EndOfFrame, record("endOfFrame"));

    auto object = GameObject::Create("probe");
    object->AddComponent<LifecycleProbe>();
    object->AddComponent<Sequencer>();
    // This frame's Awake, OnEnable, Start and first callbacks are cleared below, which leaves the
    // next tick to show a steady frame.
    engine.Tick(0.02f);  // starts the routines
    LifecycleProbe::Journal().clear();

    // The expected journal holds one fixed step, so 0.02 has to make exactly one step due at the
    // default fixed delta.
    engine.Tick(0.02f);
    EXPECT_EQ(LifecycleProbe::Journal(),
              (Journal{"content", "probe.FixedUpdate", "fixedTweens", "physics", "coroutine.FixedUpdate", "input",
                       "probe.Update", "coroutine.NextFrame", "tweens", "probe.LateUpdate", "lateTweens", "sound",
                       "coroutine.EndOfFrame", "endOfFrame"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTimeAndSeeTheFixedDelta) {
    Engine engine;
    class FixedCounter : public Behaviour {
    public:
        int steps = 0;
        float seenDelta = 0.0f;
        void FixedUpdate() override {
            ++steps;
            seenDelta = Time::deltaTime();
        }
    };
    auto counter = GameObject::Create("fixed")->AddComponent<FixedCounter>();
    Time::SetFixedDeltaTime(0.25f);
    // Half a step: 0.125 of the 0.25 needed, so nothing is due. The second frame brings the sum to
    // 0.25 and one step runs.
    engine.Tick(0.125f);
    EXPECT_EQ(counter->steps, 0);
    engine.Tick(0.125f);
    EXPECT_EQ(counter->steps, 1);
    EXPECT_EQ(counter->seenDelta, 0.25f);
    EXPECT_EQ(Time::deltaTime(), 0.125f) << "outside the fixed step the frame's delta is back";

    Time::SetTimeScale(0.0f);
    // Unscaled, 0.25 would make a whole step due; multiplied by the scale of 0 it adds nothing,
    // while the unscaled delta still reports the full frame.
    engine.Tick(0.25f);
    EXPECT_EQ(counter->steps, 1) << "no fixed steps at time scale 0";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
}

}  // namespace
}  // namespace corvane::testing
