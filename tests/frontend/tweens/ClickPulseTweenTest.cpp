/*
 * Clicks a button and samples the scale and alpha of an image below it while a pulse plays, once
 * it has ended, after a kill and after its component is destroyed midway. The fixture builds the
 * button, the image and the tween, and the tests then advance frames by hand. Game time stands
 * still throughout, so the pulse has to progress on unscaled time.
 */
#include "frontend/tweens/ClickPulseTween.h"

#include <gtest/gtest.h>

#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "tests/frontend/tweens/TweensTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ClickPulseTweenTest : public PausedUiFixture {
protected:
    ClickPulseTweenTest() {
        auto object = MakeObject("Button");
        button = object->AddComponent<Button>();
        pulseGraphic = MakeObject("Pulse", object)->AddComponent<Image>();
        // The tween comes last because it looks for its graphic when it awakes, so the image must
        // already exist.
        pulse = object->AddComponent<ClickPulseTween>();
    }

    Vector3 Scale() const { return pulseGraphic->transform()->localScale(); }
    float Alpha() const { return pulseGraphic->color().a; }

    Ref<Button> button;
    Ref<Image> pulseGraphic;
    Ref<ClickPulseTween> pulse;
};

TEST_F(ClickPulseTweenTest, AClickGrowsAndFadesThePulseThenSnapsItsScaleBack) {
    ASSERT_EQ(pulse->Graphic, pulseGraphic);  // found below the button at awake
    // Three different channel values let the final colour check prove that the pulse moved only
    // the alpha.
    pulseGraphic->SetColor(Color(0.2f, 0.4f, 0.6f, 0.0f));

    Click(button);
    Tick(3);
    EXPECT_GT(Scale().x, 1.0f);
    EXPECT_LT(Scale().x, 1.25f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);

    TickSeconds(0.1f);
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_EQ(pulseGraphic->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(ClickPulseTweenTest, ASecondClickStartsAnotherPulseAndKillCompletesTheLatest) {
    Click(button);
    Tick(3);
    const float firstAlpha = Alpha();
    Click(button);
    // The new fade is one frame old here, against three frames behind firstAlpha, so its alpha
    // must be higher.
    Tick();
    EXPECT_GT(Alpha(), firstAlpha);  // the new pulse restarted the fade from 1

    pulse->Kill();
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_EQ(Alpha(), 0.0f);
    TickSeconds(0.1f);
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(ClickPulseTweenTest, ThePulseEndsCleanlyWhenTheComponentIsDestroyedMidway) {
    Click(button);
    Tick();
    DestroyImmediate(pulse);
    TickSeconds(0.1f);
    EXPECT_EQ(Scale(), Vector3::one());
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
