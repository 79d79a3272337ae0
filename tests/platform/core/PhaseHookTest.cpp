#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentRuntime.h"
#include "platform/input/InputRuntime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundEngineState.h"
#include "platform/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class PhaseHookTest : public EngineFixture {
protected:
    std::function<void()> Record(std::string name) {
        return [this, name] { runs.push_back(name); };
    }

    std::vector<std::string> runs;
};

// Kits plug into the frame's phases; a hook may add or end hooks while its phase runs.
TEST_F(PhaseHookTest, HooksAddedOrEndedWhileTheirPhaseRuns) {
    Subscription self;
    Subscription later;
    Subscription added;
    self = engine().AddPhaseHook(FramePhase::Tweens, [&] {
        runs.emplace_back("self");
        self.Reset();
    });
    const Subscription first = engine().AddPhaseHook(FramePhase::Tweens, [&] {
        runs.emplace_back("first");
        if (later.IsHeld()) {
            later.Reset();
            added = engine().AddPhaseHook(FramePhase::Tweens, Record("added"));
        }
    });
    later = engine().AddPhaseHook(FramePhase::Tweens, Record("later"));
    const Subscription late = engine().AddPhaseHook(FramePhase::LateTweens, Record("late"));
    Tick();
    EXPECT_EQ(runs, (std::vector<std::string>{"self", "first", "late"}))
        << "a hook ended before its turn does not run; one added runs from the next time";
    runs.clear();
    Tick();
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "added", "late"}));
    added.Reset();
    {
        const Subscription scoped = engine().AddPhaseHook(FramePhase::Tweens, Record("scoped"));
        runs.clear();
        Tick();
        EXPECT_EQ(runs, (std::vector<std::string>{"first", "scoped", "late"}));
    }
    runs.clear();
    Tick();
    EXPECT_EQ(runs, (std::vector<std::string>{"first", "late"})) << "the hook left with its subscription";
}

// A subscription that outlives its engine ends without touching it, and never reaches the next engine's hooks
// (hook numbers start over with each engine).
TEST(PhaseHookLifetime, EndingAfterTheEngineIsGoneDoesNothing) {
    Subscription outlived;
    {
        Engine first;
        outlived = first.AddPhaseHook(FramePhase::Tweens, [] {});
    }
    Engine second;
    int runs = 0;
    const Subscription fresh = second.AddPhaseHook(FramePhase::Tweens, [&runs] { ++runs; });
    outlived.Reset();
    second.Tick(0.02f);
    EXPECT_EQ(runs, 1);
}

// Each kit's per-engine state ends its hooks when it goes, so a frame after it never calls into it (the
// sanitizer build sees any call into the freed state).
template <class Kit>
class KitHookTest : public EngineFixture {};

using Kits = ::testing::Types<ContentRuntime, InputRuntime, PhysicsWorld, SoundEngineState, TweenManager>;
TYPED_TEST_SUITE(KitHookTest, Kits);

TYPED_TEST(KitHookTest, AKitThatGoesTakesItsHooksWithIt) {
    auto kit = std::make_unique<TypeParam>();
    this->Tick();
    kit.reset();
    this->Tick(2);
    SUCCEED();
}

}  // namespace
}  // namespace corvane::testing
