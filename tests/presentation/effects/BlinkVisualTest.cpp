/*
 * Follows a blink marker's renderer and material floats through selection and deselection notices.
 * Selecting shows the renderer, writes the hit into a colour property and fades the reveal float
 * to 1; deselecting fades the reveal back to 0, or the clear float when the whole selection was
 * cleared, and then hides the renderer. A single tween carries the running fade, so a new notice
 * replaces the old one. The tests set the delays just before a notice and then advance time by
 * hand.
 */
#include "presentation/effects/BlinkVisual.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "presentation/effects/BodyStateVisual.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class BlinkVisualTest : public EngineFixture {
protected:
    BlinkVisualTest() {
        auto object = MakeObject("Blink");
        renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(
            Material::Create(Shader::Create("Blink", {{BlinkVisual::kHitPointProperty, ShaderPropertyType::Color},
                                                      {BodyStateVisual::kStateProperty},
                                                      {BlinkVisual::kRevealProperty}})));
        blink = object->AddComponent<BlinkVisual>();
        blink->Renderer = renderer;
        // With frames of 1/64 s these durations are exact: the fade takes 8 frames and the clear
        // 16.
        blink->FadeDuration = 0.125f;
        blink->ClearDuration = 0.25f;
        Tick();
    }

    // The normal has one non-zero component, 0.5, which is the value the tests expect in the alpha
    // of the hit colour, beside the point in red, green and blue.
    static ExchangeableSelectionEvent Event(bool withHit, bool cleared = false) {
        ExchangeableSelectionEvent event;
        if (withHit) {
            RaycastHit hit;
            hit.point = Vector3(1, 2, 3);
            hit.normal = Vector3(0.5f, 0, 0);
            event.Hit = hit;
        }
        event.Cleared = cleared;
        return event;
    }
    float Reveal() { return renderer->material()->GetFloat(BlinkVisual::RevealPropertyId()); }
    float Clear() { return renderer->material()->GetFloat(BlinkVisual::ClearPropertyId()); }
    Color HitPoint() { return renderer->material()->GetColor(BlinkVisual::HitPointPropertyId()); }

    Ref<MeshRenderer> renderer;
    Ref<BlinkVisual> blink;
};

TEST_F(BlinkVisualTest, AMarkShowsTheRendererRevealsAfterTheAppearDelayAndTakesTheHit) {
    EXPECT_FALSE(renderer->enabled()) << "hidden from the start";
    blink->AppearDelay = 0.0625f;
    blink->OnExchangeableSelected(Event(true));
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(Clear(), 1.0f);
    EXPECT_EQ(HitPoint(), Color(1, 2, 3, 0.5f));
    // Four frames of 1/64 s are exactly the 0.0625 s delay, so the reveal has not moved yet.
    Tick(4);
    EXPECT_EQ(Reveal(), 0.0f);
    Tick(1, 0.2f);  // a long frame past the end
    EXPECT_EQ(Reveal(), 1.0f);

    blink->OnExchangeableSelected(Event(false));
    EXPECT_EQ(HitPoint(), Color(1, 2, 3, 0.5f)) << "no hit, no change";
}

TEST_F(BlinkVisualTest, ASingleUnmarkFadesTheRevealOutAfterTheDisappearDelayThenHides) {
    blink->OnExchangeableSelected(Event(true));
    // 0.2 s outlasts the 0.125 s reveal, so the unmark starts from a full reveal.
    TickSeconds(0.2f);
    blink->DisappearDelay = 0.125f;
    // A decoy: had the fade-out waited for this delay, the reveal would still be 1 when the test
    // ends 0.25 s later.
    blink->AppearDelay = 1.0f;
    blink->OnExchangeableDeselected(Event(true));
    TickSeconds(0.125f);
    EXPECT_EQ(Reveal(), 1.0f);
    EXPECT_TRUE(renderer->enabled());
    TickSeconds(0.125f);
    EXPECT_EQ(Reveal(), 0.0f);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(BlinkVisualTest, AClearedSelectionFadesTheClearFloatAfterTheAppearDelayAndKeepsTheHitPoint) {
    blink->OnExchangeableSelected(Event(true));
    TickSeconds(0.2f);
    blink->AppearDelay = 0.125f;
    // The decoy is now the other delay, because a cleared selection waits for AppearDelay.
    blink->DisappearDelay = 1.0f;
    ExchangeableSelectionEvent cleared = Event(true, true);
    // A different point, so that a deselection writing its hit would show up in the colour.
    cleared.Hit->point = Vector3(9, 9, 9);
    blink->OnExchangeableDeselected(cleared);
    EXPECT_EQ(HitPoint(), Color(1, 2, 3, 0.5f));
    TickSeconds(0.125f);
    EXPECT_EQ(Clear(), 1.0f);
    // The clear fade lasts 0.25 s after the 0.125 s delay. At its end the reveal is reset to 0 too
    // and the renderer hidden.
    TickSeconds(0.25f);
    EXPECT_EQ(Clear(), 0.0f);
    EXPECT_EQ(Reveal(), 0.0f);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(BlinkVisualTest, ANewNoticeKillsTheRunningFadeAndDisablingKillsItToo) {
    blink->OnExchangeableSelected(Event(true));
    // Four of the reveal's eight frames, so the next notice arrives in the middle of a fade.
    Tick(4);
    blink->OnExchangeableDeselected(Event(true));
    TickSeconds(0.5f);
    EXPECT_FALSE(renderer->enabled()) << "the killed reveal never completes over the fade-out";

    blink->OnExchangeableSelected(Event(true));
    // The reveal has just begun, so the tween would still be active if disabling did not kill it.
    blink->SetEnabled(false);
    EXPECT_FALSE(blink->Tween.IsActive());
}

}  // namespace
}  // namespace corvane::testing
