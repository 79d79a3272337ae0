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

}  // namespace
}  // namespace corvane::testing
