/*
 * Checks the helper that ends a tween, either jumping to its end value or leaving the value where
 * it stands. The tween drives a fixture field from 0 to 10 over one second, so that field shows
 * which of the two happened.
 */
#include "foundation/core/KillTweenIfActive.h"

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class KillTweenIfActiveTest : public EngineFixture {
protected:
    float value = 0.0f;
    ValueTween<float> MakeTween() {
        return Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, 10.0f, 1.0f);
    }
};

TEST_F(KillTweenIfActiveTest, KillsAnActiveTweenCompletingItWhenAsked) {
    auto completed = MakeTween();
    Tick(2);
    KillTweenIfActive(completed, true);
    EXPECT_FALSE(completed.IsActive());
    EXPECT_EQ(value, 10.0f);

    value = 0.0f;
    auto stopped = MakeTween();
    Tick(2);
    const float reached = value;
    ASSERT_GT(reached, 0.0f);
    KillTweenIfActive(stopped, false);
    EXPECT_FALSE(stopped.IsActive());
    Tick(2);
    EXPECT_EQ(value, reached);
}

TEST_F(KillTweenIfActiveTest, AcceptsEmptyAndInactiveTweensSilently) {
    auto killed = MakeTween();
    killed.Kill();
    KillTweenIfActive(killed, true);
    KillTweenIfActive(ValueTween<float>(), false);
    // Still 0 although completion was asked for: a tween that is already dead is not completed
    // afterwards.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(log().Count(LogType::Warning), 0);
}

}  // namespace
}  // namespace corvane::testing
