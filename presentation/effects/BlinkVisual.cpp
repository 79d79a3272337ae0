/*
 * Drives one renderer through two material floats, reveal and clear, with a single tween slot
 * shared by all fades. Each selection change first resets that slot, then starts the fade that
 * fits the event. The renderer is switched on at once when marked, but switched off only when a
 * fade-out completes.
 */
#include "presentation/effects/BlinkVisual.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "foundation/core/KillTweenIfActive.h"

#include "platform/tween/MaterialTweens.h"
#include "presentation/effects/BodyStateVisual.h"

namespace corvane {

using namespace corvane::platform;

int BlinkVisual::HitPointPropertyId() {
    return ShaderPropertyId<kHitPointProperty>();
}

int BlinkVisual::ClearPropertyId() {
    return BodyStateVisual::StatePropertyId();
}

int BlinkVisual::RevealPropertyId() {
    return ShaderPropertyId<kRevealProperty>();
}

void BlinkVisual::Start() {
    Renderer->SetEnabled(false);
}

void BlinkVisual::OnDisable() {
    KillTweenIfActive(Tween, false);
}

// Restores the clear float, which a cleared selection leaves at 0, and kills the old fade without
// completing it. Otherwise a pending fade-out could still hide the renderer after a new mark has
// shown it.
void BlinkVisual::ResetBlink() {
    Renderer->material()->SetFloat(ClearPropertyId(), 1.0f);
    KillTweenIfActive(Tween, false);
}

void BlinkVisual::OnExchangeableSelected(const ExchangeableSelectionEvent& event) {
    ResetBlink();
    Renderer->SetEnabled(true);
    // No start value is given, so a mark that interrupts a fade-out continues from the reveal
    // reached so far.
    Tween = TweenFloat(Renderer->material(), 1.0f, RevealPropertyId(), FadeDuration).SetDelay(AppearDelay);
    SetHitPoint(event);
}

void BlinkVisual::OnExchangeableDeselected(const ExchangeableSelectionEvent& event) {
    ResetBlink();
    const Ref<platform::Renderer> renderer = Renderer;
    const Ref<Material> material = Renderer->material();
    if (!event.Cleared) {
        Tween = TweenFloat(material, 0.0f, RevealPropertyId(), FadeDuration)
                    .SetDelay(DisappearDelay)
                    .OnComplete([renderer] { renderer->SetEnabled(false); });
        SetHitPoint(event);
        return;
    }
    Tween = TweenFloat(material, 0.0f, ClearPropertyId(), ClearDuration)
                .SetDelay(AppearDelay)
                .OnComplete([renderer, material] {
                    // This branch faded the clear float and left reveal alone, so reveal is zeroed
                    // here for the next mark to fade in from 0.
                    material->SetFloat(RevealPropertyId(), 0.0f);
                    renderer->SetEnabled(false);
                });
}

void BlinkVisual::SetHitPoint(const ExchangeableSelectionEvent& event) {
    if (!event.Hit.has_value()) {
        return;
    }
    const RaycastHit& hit = *event.Hit;
    // The colour is only a carrier for four floats: a hit at (1, 2, 3) whose normal has x 0.5 is
    // sent as (1, 2, 3, 0.5).
    Renderer->material()->SetColor(HitPointPropertyId(), Color(hit.point.x, hit.point.y, hit.point.z, hit.normal.x));
}

}  // namespace corvane
