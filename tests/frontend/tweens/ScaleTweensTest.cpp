/*
 * Checks two scale tweens on an icon: one that pops when its button is clicked, and one that is
 * scaled up or down by direct calls. Both run while game time is paused, and the tests compare the
 * icon's scale in mid-run, at the end and right after a kill. A kill jumps to the tween's end
 * value instead of freezing the scale where it is.
 */
#include <gtest/gtest.h>

#include "frontend/tweens/ScaleHoverTween.h"
#include "frontend/tweens/ScalePopTween.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Vector3.h"
#include "tests/frontend/tweens/TweensTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

float ScaleOf(const Ref<Transform>& transform) {
    return transform->localScale().x;
}

class ScalePopTweenTest : public PausedUiFixture {
protected:
    ScalePopTweenTest() {
        auto object = MakeObject("Button");
        button = object->AddComponent<Button>();
        pop = object->AddComponent<ScalePopTween>();
        pop->Target = icon;
    }

    // Member initializers run before the constructor body, so the icon exists by the time it
    // becomes the pop's target.
    Ref<Transform> icon = MakeObject("Icon")->transform();
    Ref<Button> button;
    Ref<ScalePopTween> pop;
};

TEST_F(ScalePopTweenTest, AClickPopsTheTargetBackToOneWhilePaused) {
    Click(button);
    // No frame has passed since the click: the pop starts at its peak at once and then shrinks.
    EXPECT_EQ(icon->localScale(), Vector3(1.3f, 1.3f, 1.3f));

    Tick(3);
    EXPECT_GT(ScaleOf(icon), 1.0f);
    EXPECT_LT(ScaleOf(icon), 1.3f);
    TickSeconds(0.1f);
    EXPECT_EQ(icon->localScale(), Vector3::one());
}

TEST_F(ScalePopTweenTest, KillCompletesTheRunningPop) {
    Click(button);
    Tick();
    pop->Kill();
    EXPECT_EQ(icon->localScale(), Vector3::one());
    pop->Kill();  // nothing running any more
    EXPECT_EQ(log().Count(LogType::Warning), 0);
}

TEST_F(ScalePopTweenTest, OnlyAnEnabledLiveListenerHearsTheClick) {
    pop->SetEnabled(false);
    Click(button);
    EXPECT_EQ(icon->localScale(), Vector3::one());

    // Enabled again first, so that the destruction alone explains why the next click is not heard.
    pop->SetEnabled(true);
    DestroyImmediate(pop);
    Click(button);
    EXPECT_EQ(icon->localScale(), Vector3::one());
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(ScalePopTweenTest, ACopyListensToItsOwnButton) {
    // The copy has a button of its own but still targets the same icon, which lies outside the
    // copied object. Both pops therefore show on one scale.
    auto copy = Instantiate(pop);
    Click(copy->Button);
    EXPECT_EQ(icon->localScale(), Vector3(1.3f, 1.3f, 1.3f));
    copy->Kill();
    EXPECT_EQ(icon->localScale(), Vector3::one());

    // The copy's kill did not reach a pop of the original.
    Click(button);
    copy->Kill();
    EXPECT_EQ(icon->localScale(), Vector3(1.3f, 1.3f, 1.3f));
}

class ScaleHoverTweenTest : public PausedUiFixture {
protected:
    Ref<Transform> icon = MakeObject("Icon")->transform();
    Ref<ScaleHoverTween> hover = MakeComponent<ScaleHoverTween>("Hover");

    void SetUp() override { hover->Target = icon; }
};

TEST_F(ScaleHoverTweenTest, ScalesUpAndBackDownWhilePaused) {
    hover->ScaleUp();
    TickSeconds(0.05f);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1.1f);

    hover->ScaleDown();
    TickSeconds(0.05f);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1.0f);
}

TEST_F(ScaleHoverTweenTest, TheLaterOfTwoRunningTweensDecidesTheScale) {
    hover->ScaleUp();
    Tick();
    hover->ScaleDown();
    TickSeconds(0.1f);
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1.0f);

    hover->ScaleDown();
    Tick();
    hover->ScaleUp();
    hover->Kill();
    // No frame runs between ScaleUp and Kill, so 1.1 is the end value the kill jumped to, although
    // the earlier scale-down had begun.
    EXPECT_FLOAT_EQ(ScaleOf(icon), 1.1f);
}

}  // namespace
}  // namespace corvane::testing
