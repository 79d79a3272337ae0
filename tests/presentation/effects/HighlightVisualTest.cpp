/*
 * Checks the order and timing of a highlight that animates a material colour, a material float and
 * the renderer's scale. Showing runs the colour for 0.125 s and then the float and scale together
 * for 0.25 s; hiding runs those two stages in reverse order. The tests step the clock to the stage
 * boundaries and read the values back from the material and transform.
 */
#include "presentation/effects/HighlightVisual.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

class HighlightVisualTest : public EngineFixture {
protected:
    HighlightVisualTest() {
        auto object = MakeObject("Highlight");
        // The object stays inactive while it is put together, so the highlight starts up with its
        // renderer, material and durations already set.
        object->SetActive(false);
        renderer = object->AddComponent<MeshRenderer>();
        auto material =
            Material::Create(Shader::Create("Highlight", {{HighlightVisual::kColorProperty, ShaderPropertyType::Color},
                                                          {HighlightVisual::kFloatProperty}}));
        material->SetColor(HighlightVisual::kColorProperty, Color(0.5f, 0.25f, 0.75f, 0.25f));
        renderer->SetSharedMaterial(material);
        highlight = object->AddComponent<HighlightVisual>();
        highlight->HighlightRenderer = renderer;
        highlight->ShowColorDuration = 0.125f;
        highlight->ShowDuration = 0.25f;
        highlight->HideColorDuration = 0.125f;
        highlight->HideDuration = 0.25f;
        object->SetActive(true);
    }

    Color ColorNow() const { return highlight->HighlightMaterial()->GetColor(HighlightVisual::ColorPropertyId()); }
    float FloatNow() const { return highlight->HighlightMaterial()->GetFloat(HighlightVisual::FloatPropertyId()); }
    float ScaleNow() const { return renderer->transform()->localScale().x; }

    Ref<MeshRenderer> renderer;
    Ref<HighlightVisual> highlight;
};

TEST_F(HighlightVisualTest, ShowingRaisesTheColourFirstThenTheFloatAndScaleTogether) {
    EXPECT_EQ(highlight->BaseColor(), Color(0.5f, 0.25f, 0.75f, 0.25f));
    highlight->Set(true);
    TickSeconds(0.125f);
    EXPECT_EQ(ColorNow(), Color(0.5f, 0.25f, 0.75f, 1.0f));
    EXPECT_EQ(FloatNow(), 0.0f);
    EXPECT_EQ(ScaleNow(), 1.0f);
    // At 0.25 s in total the second stage is halfway, so only bounds are checked and the easing is
    // left open.
    TickSeconds(0.125f);
    EXPECT_GT(FloatNow(), 0.0f);
    EXPECT_LT(FloatNow(), 1.0f);
    EXPECT_GT(ScaleNow(), 1.0f);
    TickSeconds(0.125f);
    EXPECT_EQ(FloatNow(), 1.0f);
    EXPECT_FLOAT_EQ(ScaleNow(), 1.4f);
}

TEST_F(HighlightVisualTest, HidingRunsTheOtherWayRoundBackToTheBaseColour) {
    highlight->Show();
    // Two frames of 0.25 s add up to 0.5 s, more than the 0.375 s the show needs.
    Tick(2, 0.25f);  // two long frames run the whole show
    ASSERT_EQ(FloatNow(), 1.0f);
    highlight->Set(false);
    TickSeconds(0.25f);
    EXPECT_EQ(FloatNow(), 0.0f);
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f);
    EXPECT_EQ(ColorNow().a, 1.0f) << "the colour goes last";
    TickSeconds(0.125f);
    EXPECT_EQ(ColorNow(), highlight->BaseColor());
}

TEST_F(HighlightVisualTest, AHideDuringAShowStopsItWhereItIsAndTheLastCallWins) {
    highlight->Show();
    TickSeconds(0.25f);
    // Taken halfway through the float and scale stage, so a hide that jumped to the full values
    // first would exceed them.
    const float floatThen = FloatNow();
    const float scaleThen = ScaleNow();
    highlight->Hide();
    Tick();  // the hide starts from the show's values in the kit's next update
    EXPECT_LE(FloatNow(), floatThen);
    EXPECT_LE(ScaleNow(), scaleThen);
    EXPECT_GT(ScaleNow(), 1.0f);
    // 0.5 s covers the whole hide of 0.25 + 0.125 s.
    TickSeconds(0.5f);
    EXPECT_EQ(FloatNow(), 0.0f);
    EXPECT_EQ(ColorNow(), highlight->BaseColor());
}

TEST_F(HighlightVisualTest, AShowStartedInsideAnUpdateRunsAndDisablingKillsIt) {
    auto runner = MakeComponent<UpdateHook>("Runner");
    runner->action = [this] { highlight->Show(); };
    Tick();
    // 0.375 s is the colour stage plus the float and scale stage, counted after the frame in which
    // the hook calls Show.
    TickSeconds(0.375f);
    EXPECT_EQ(FloatNow(), 1.0f);

    highlight->Hide();
    Tick(2);
    // Disabling stops the sequence where it is; it neither completes nor rewinds, so the float
    // keeps the value it had two frames into the hide.
    highlight->SetEnabled(false);
    EXPECT_FALSE(highlight->HighlightSequence().IsActive());
    const float frozen = FloatNow();
    TickSeconds(0.5f);
    EXPECT_EQ(FloatNow(), frozen);
}

}  // namespace
}  // namespace corvane::testing
