/*
 * Fades by reading the material's current colour, changing only its alpha and tweening to the
 * result. Awake must run before the first fade, because it fetches the material that FadeTo reads
 * and animates.
 */
#include "player/hover/HoverHighlight.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "platform/math/Color.h"
#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int HoverHighlight::ColorPropertyId() {
    return ShaderPropertyId<kColorProperty>();
}

void HoverHighlight::SetHovered(bool on) {
    if (on) {
        FadeIn();
    } else {
        FadeOut();
    }
}

void HoverHighlight::FadeIn() {
    FadeTo(1.0f);
}

void HoverHighlight::FadeOut() {
    FadeTo(idleAlpha);
}

void HoverHighlight::FadeTo(float alpha) {
    Color color = runtime_->material->GetColor(ColorPropertyId());
    color.a = alpha;
    runtime_->fadeTween = TweenColor(runtime_->material, color, ColorPropertyId(), fadeDuration);
}

void HoverHighlight::Reset() {
    // Sets the renderer only; the material in use stays the one Awake fetched.
    targetRenderer = GetComponent<Renderer>();
}

void HoverHighlight::Awake() {
    runtime_->material = targetRenderer->material();
}

}  // namespace corvane
