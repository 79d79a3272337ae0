#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

// One setting or command given to a linear one-second tween that has run 0.125 s (on the kit's short path by
// then), and what the tween shows after the next frame: 1/128 s of game time (time scale 0.5), 1/64 s unscaled.
struct SetterCase {
    const char* name;
    std::function<void(ValueTween<float>&)> change;
    float expected;
    bool activeAfter = true;
};

constexpr float kRan = 0.125f;
constexpr float kNext = kRan + 1.0f / 128.0f;  // where a tween untouched by the change is
constexpr float kOutQuadNext = 1.0f - (1.0f - kNext) * (1.0f - kNext);

class TweenShortPathTest : public TweenFixture {
protected:
    std::vector<SetterCase> SetterCases() {
        auto note = [this](const char* what) { return [this, what] { journal.emplace_back(what); }; };
        auto target = [this](bool destroyed) {
            return [this, destroyed](ValueTween<float>& t) {
                auto object = MakeObject(destroyed ? "gone" : "target");
                if (destroyed) {
                    Object::DestroyImmediate(object);
                }
                t.SetTarget(object);
            };
        };
        return {
            {"nothing", [](auto&) {}, kNext},
            {"SetEase", [](auto& t) { t.SetEase(Ease::InQuad); }, kNext * kNext},
            {"SetEase by id", [](auto& t) { t.SetEase(5); }, kNext * kNext},
            {"SetEase unknown id", [](auto& t) { t.SetEase(99); }, kOutQuadNext},
            {"SetEase Unset", [](auto& t) { t.SetEase(Ease::Unset); }, kOutQuadNext},
            {"SetEase curve", [](auto& t) { t.SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f)); }, 2.0f * kNext},
            {"SetDelay after the start", [](auto& t) { t.SetDelay(1.0f); }, kNext},
            {"SetLoops", [](auto& t) { t.SetLoops(3, LoopType::Yoyo); }, kNext},
            {"SetAutoKill", [](auto& t) { t.SetAutoKill(false); }, kNext},
            {"SetTimeScale", [](auto& t) { t.SetTimeScale(2.0f); }, kRan + 2.0f / 128.0f},
            {"SetTimeScale negative", [](auto& t) { t.SetTimeScale(-1.0f); }, kRan},
            {"SetUpdate independent", [](auto& t) { t.SetUpdate(true); }, kRan + 1.0f / 64.0f},
            {"SetUpdate late", [](auto& t) { t.SetUpdate(UpdateType::Late); }, kNext},
            {"SetTarget live", target(false), kNext},
            {"SetTarget destroyed", target(true), kRan, false},
            {"OnStart", [note](auto& t) { t.OnStart(note("start")); }, kNext},
            {"OnPlay", [note](auto& t) { t.OnPlay(note("play")); }, kNext},
            {"OnUpdate", [note](auto& t) { t.OnUpdate(note("update")); }, kNext},
            {"OnStepComplete", [note](auto& t) { t.OnStepComplete(note("step")); }, kNext},
            {"OnComplete", [note](auto& t) { t.OnComplete(note("complete")); }, kNext},
            {"OnRewind", [note](auto& t) { t.OnRewind(note("rewind")); }, kNext},
            {"OnKill", [note](auto& t) { t.OnKill(note("kill")); }, kNext},
            {"From after the start", [](auto& t) { t.From(5.0f); }, kNext},
            {"SetRelative after the start", [](auto& t) { t.SetRelative(); }, kNext},
            {"Play while playing", [](auto& t) { t.Play(); }, kNext},
            {"Pause", [](auto& t) { t.Pause(); }, kRan},
            {"Pause then Play", [](auto& t) { t.Pause().Play(); }, kNext},
            {"PlayForward", [](auto& t) { t.PlayForward(); }, kNext},
            {"PlayBackwards", [](auto& t) { t.PlayBackwards(); }, kRan - 1.0f / 128.0f},
            {"Restart", [](auto& t) { t.Restart(); }, 1.0f / 128.0f},
            {"Rewind", [](auto& t) { t.Rewind(); }, 0.0f},
            {"Rewind then Play",
             [](auto& t) {
                 t.Rewind();
                 t.Play();
             },
             1.0f / 128.0f},
            {"Goto", [](auto& t) { t.Goto(0.5f); }, 0.5f},
            {"Goto and play", [](auto& t) { t.Goto(0.5f, true); }, 0.5f + 1.0f / 128.0f},
            {"Complete", [](auto& t) { t.Complete(); }, 1.0f, false},
            {"Kill", [](auto& t) { t.Kill(); }, kRan, false},
            {"Kill completing", [](auto& t) { t.Kill(true); }, 1.0f, false},
        };
    }
};

// Every setting and command reaches a tween on the short path from the next frame on, as it would reach one on
// the general update; all the tweens run side by side in one list, so a change to one leaves the others be.
TEST_F(TweenShortPathTest, EverySettingAndCommandCountsFromTheNextFrame) {
    const std::vector<SetterCase> cases = SetterCases();
    std::vector<float> values(cases.size(), 0.0f);
    std::vector<ValueTween<float>> tweens;
    tweens.reserve(cases.size());
    for (float& value : values) {
        tweens.push_back(FloatTo(1.0f, 1.0f, &value));
    }
    Tick(8);
    Time::SetTimeScale(0.5f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].change(tweens[i]);
    }
    Tick();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FLOAT_EQ(values[i], cases[i].expected);
        EXPECT_EQ(tweens[i].IsActive(), cases[i].activeAfter);
    }
    EXPECT_EQ(Take(), (Lines{"update"}));  // of the callbacks added, only OnUpdate has a reason to run
}

// A setter may kill, complete or restart other tweens of the same pass: ones already stepped this frame, and
// ones still to come, whose places in the kit's store move as finished tweens leave it.
TEST_F(TweenShortPathTest, ASetterKillingCompletingOrRestartingOthersMidPass) {
    float ending = 0.0f;
    float before = 0.0f;
    float driver = 0.0f;
    float killed = 0.0f;
    float completed = 0.0f;
    float restarted = 0.0f;
    FloatTo(1.0f, 0.125f, &ending);  // leaves the store in the frame the driver acts, moving the rest down
    auto earlier = FloatTo(1.0f, 1.0f, &before);
    ValueTween<float> toKill;
    ValueTween<float> toComplete;
    ValueTween<float> toRestart;
    bool acted = false;
    Tweens::To([&] { return driver; },
               [&](float v) {
                   driver = v;
                   if (!acted && v >= 0.125f) {
                       acted = true;
                       earlier.Restart();
                       toKill.Kill();
                       toComplete.Complete();
                       toRestart.Restart();
                   }
               },
               1.0f, 1.0f)
        .SetEase(Ease::Linear);
    toKill = FloatTo(1.0f, 1.0f, &killed);
    toComplete = FloatTo(1.0f, 1.0f, &completed);
    toRestart = FloatTo(1.0f, 1.0f, &restarted);
    Tick(8);  // 0.125 s: the first tween ends and the driver acts
    EXPECT_TRUE(acted);
    EXPECT_EQ(ending, 1.0f);
    EXPECT_EQ(before, 0.0f);  // restarted after its own step
    EXPECT_FLOAT_EQ(killed, 0.109375f);
    EXPECT_FALSE(toKill.IsActive());
    EXPECT_EQ(completed, 1.0f);
    EXPECT_FALSE(toComplete.IsActive());
    EXPECT_EQ(restarted, 0.0f);  // restarted before its turn: it counts from then, as the earlier one
    Tick(2);
    EXPECT_FLOAT_EQ(before, 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(restarted, 2.0f / 64.0f);
    EXPECT_FLOAT_EQ(driver, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(killed, 0.109375f);
}

// Tweens whose places in the store moved (an earlier one ended) keep their clocks: their queries read it, and a
// change to them takes it back from the right place.
TEST_F(TweenShortPathTest, TweensMovedInTheStoreKeepTheirClocks) {
    float first = 0.0f;
    float moved = 0.0f;
    float other = 0.0f;
    FloatTo(1.0f, 0.0625f, &first);
    auto tween = FloatTo(1.0f, 1.0f, &moved);
    auto next = FloatTo(1.0f, 2.0f, &other);
    Tick(8);
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.125f);
    EXPECT_FLOAT_EQ(next.ElapsedPercentage(), 0.0625f);
    tween.SetTimeScale(2.0f);
    Tick();
    EXPECT_FLOAT_EQ(moved, 0.15625f);
    EXPECT_FLOAT_EQ(other, 9.0f / 128.0f);
    tween.Pause();
    Tick();
    EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.15625f);
    EXPECT_FLOAT_EQ(next.ElapsedPercentage(), 0.078125f);
}

// Tweens of one value written through setters of different kinds (and one value type the store keeps in the
// tween) still apply in creation order: the last one created shows.
TEST_F(TweenShortPathTest, TweensOfOneValueOfDifferentKindsApplyInCreationOrder) {
    float shown = 0.0f;
    Vector3 point = Vector3::zero();
    FloatTo(10.0f, 1.0f, &shown).From(0.0f, false);
    Tweens::To([&] { return point; }, [&](const Vector3& v) { point = v; }, Vector3(4.0f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([] { return 0.0f; }, [&shown](float v) { shown = v * 2.0f; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    FloatTo(30.0f, 1.0f, &shown).From(0.0f, false);
    Tweens::To([] { return 0.0f; }, [&shown](float v) { shown = -v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tick(16);
    EXPECT_FLOAT_EQ(shown, -0.25f);
    EXPECT_EQ(point, Vector3(1.0f, 0.0f, 0.0f));
}

// Restart and yoyo loops, endless ones, a curve ease and a bound target all run on the short path across their
// loop ends as the general update would run them.
TEST_F(TweenShortPathTest, LoopsCurvesAndTargetsStepAsTheGeneralUpdateDoes) {
    float restart = 0.0f;
    float yoyo = 0.0f;
    float endless = 0.0f;
    float curve = 0.0f;
    float bound = 0.0f;
    FloatTo(1.0f, 0.25f, &restart).SetLoops(3);
    FloatTo(1.0f, 0.25f, &yoyo).SetLoops(3, LoopType::Yoyo);
    FloatTo(1.0f, 0.25f, &endless).SetLoops(-1, LoopType::Yoyo);
    FloatTo(1.0f, 1.0f, &curve).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
    auto holder = MakeObject("holder");
    FloatTo(1.0f, 1.0f, &bound).SetTarget(holder);
    Tick(24);  // 0.375 s
    EXPECT_FLOAT_EQ(restart, 0.5f);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    EXPECT_FLOAT_EQ(endless, 0.5f);
    EXPECT_FLOAT_EQ(curve, 0.75f);
    EXPECT_FLOAT_EQ(bound, 0.375f);
    Tick(20);  // 0.6875 s
    EXPECT_FLOAT_EQ(restart, 0.75f);
    EXPECT_FLOAT_EQ(yoyo, 0.75f);
    EXPECT_FLOAT_EQ(endless, 0.75f);
    Object::DestroyImmediate(holder);
    Tick(44);  // 1.375 s
    EXPECT_EQ(restart, 1.0f);
    EXPECT_EQ(yoyo, 1.0f);
    EXPECT_FLOAT_EQ(endless, 0.5f);  // half-way back through its sixth loop
    EXPECT_FLOAT_EQ(bound, 0.6875f);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Tween target holder (GameObject) is missing or destroyed"));
}

// Long frames carry a plain tween across its loop end and past its end as the general update would.
TEST_F(TweenShortPathTest, LongFramesCarryAPlainTweenAcrossLoopsAndPastItsEnd) {
    auto tween = FloatTo(1.0f, 1.0f).SetLoops(2);
    tween.OnComplete([this] { journal.emplace_back("complete"); });
    Tick(8);
    Tick(1, 3.0f);  // clamped to the engine's longest frame, 1/3 s
    EXPECT_FLOAT_EQ(value, 0.125f + 1.0f / 3.0f);
    Tick(2, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(value, 0.125f);  // 1.125 s: into the second loop
    EXPECT_TRUE(tween.IsPlaying());
    Tick(3, 1.0f / 3.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Take(), (Lines{"complete"}));
    EXPECT_FALSE(tween.IsActive());
}

// Handles may outlive the engine, and the kit's store with it: a tween that was on the short path then reads
// its own clock and settings, answers as a killed tween and calls no game function.
TEST(TweenStoreLifetimeTest, AHandleOutlivesTheEngineAndItsStore) {
    float value = 0.0f;
    int calls = 0;
    ValueTween<float> tween;
    {
        Engine engine;
        tween = Tweens::To([&] { return value; },
                           [&](float v) {
                               value = v;
                               ++calls;
                           },
                           1.0f, 1.0f)
                    .SetEase(Ease::Linear)
                    .SetTimeScale(2.0f);
        for (int frame = 0; frame < 8; ++frame) {
            engine.Tick(1.0f / 64.0f);
        }
        EXPECT_FLOAT_EQ(tween.ElapsedPercentage(), 0.25f);
    }
    const int callsBefore = calls;
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tween.timeScale(), 2.0f);
    tween.SetTimeScale(3.0f).SetEase(Ease::InQuad);
    EXPECT_EQ(tween.timeScale(), 3.0f);
    tween.Kill();
    tween.Restart();
    EXPECT_EQ(tween.ElapsedPercentage(), 0.0f);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

}  // namespace
}  // namespace corvane::testing
