/*
 * Follows the alpha of a highlight material as hovering fades it from its resting 0.4 up to 1 and
 * back. The highlight works on its own copy, so the shared material has to stay as it was. A new
 * fade replaces the running one and starts from the colour then shown.
 */
#include "player/hover/HoverHighlight.h"

#include <gtest/gtest.h>

#include "platform/render/Shader.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

class HoverHighlightTest : public testing::EngineFixture {
protected:
    HoverHighlightTest() {
        auto object = MakeObject("Lamp");
        // Kept inactive until the material is assigned and Reset has run, so activation finds both
        // done.
        object->SetActive(false);
        auto renderer = object->AddComponent<Renderer>();
        shared = Material::Create(
            Shader::Create("Highlight", {{HoverHighlight::kColorProperty, ShaderPropertyType::Color, {}}}));
        shared->SetColor(HoverHighlight::ColorPropertyId(), Color(1, 0.5f, 0, 0.4f));
        renderer->SetSharedMaterial(shared);
        highlight = object->AddComponent<HoverHighlightVariant>();
        highlight->Reset();
        object->SetActive(true);
    }

    float Alpha() const { return highlight->material()->GetColor(HoverHighlight::ColorPropertyId()).a; }

    Ref<Material> shared;
    Ref<HoverHighlight> highlight;
};

TEST_F(HoverHighlightTest, FadesItsOwnMaterialCopyInAndOutKeepingTheColour) {
    highlight->SetHovered(true);
    Tick(7);  // 0.109 s: past the 0.1 s fade
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(highlight->material()->GetColor(HoverHighlight::ColorPropertyId()), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(shared->GetColor(HoverHighlight::ColorPropertyId()).a, 0.4f);

    highlight->SetHovered(false);
    // One frame longer than the whole fade must stop at the resting alpha and not run past it.
    Tick(1, 0.25f);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-6f);
}

TEST_F(HoverHighlightTest, AFadeOutRightAfterAFadeInIsTheOnlyFadeThatRuns) {
    // From zero both fades go upwards but end apart: the fade-out at 0.4, a leftover fade-in at 1.
    highlight->material()->SetColor(HoverHighlight::ColorPropertyId(), Color(1, 0.5f, 0, 0.0f));

    highlight->FadeIn();
    highlight->FadeOut();
    Tick(3);

    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 0.4f);
    Tick(4);
    EXPECT_NEAR(Alpha(), 0.4f, 1e-6f);
}

TEST_F(HoverHighlightTest, AnInterruptedFadeTurnsBackFromTheColourShown) {
    highlight->FadeIn();
    // Three frames are about 0.047 s, so the fade is caught halfway.
    Tick(3);
    const float reached = Alpha();
    ASSERT_GT(reached, 0.4f);

    highlight->FadeOut();
    Tick();

    // Jumping to either end first would break one of these two bounds.
    EXPECT_LT(Alpha(), reached);
    EXPECT_GT(Alpha(), 0.4f);
}

}  // namespace
}  // namespace corvane
