/*
 * Drives a material colour, a material float and the renderer's scale through one tween sequence
 * kept in the runtime state. Show and Hide take the material and base colour that Awake stored, so
 * Awake has to run first. Both get an empty sequence from Restart and fill it, and disabling kills
 * whatever is running.
 */
#include "presentation/effects/HighlightVisual.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

int HighlightVisual::ColorPropertyId() {
    return ShaderPropertyId<kColorProperty>();
}

int HighlightVisual::FloatPropertyId() {
    return ShaderPropertyId<kFloatProperty>();
}

void HighlightVisual::Set(bool on) {
    if (on) {
        Show();
    } else {
        Hide();
    }
}

void HighlightVisual::Show() {
    const Ref<Material>& material = runtime_->material;
    const Color base = runtime_->baseColor;
    Sequence& sequence = Restart();
    // Only alpha leaves the base colour: a base of (1, 0.5, 0, 0.2) goes to (1, 0.5, 0, 1).
    sequence.Append(TweenColor(material, Color(base.r, base.g, base.b, 1.0f), ColorPropertyId(), ShowColorDuration));
    sequence.Append(TweenFloat(material, 1.0f, FloatPropertyId(), ShowDuration));
    // Joined, so it runs beside the float tween; with the default durations the whole show takes
    // 0.1 + 0.3 = 0.4 seconds.
    sequence.Join(
        TweenScale(HighlightRenderer->transform(), Vector3(kShownScale, kShownScale, kShownScale), ShowDuration)
            .SetEase(Ease::OutCubic));
}

void HighlightVisual::Hide() {
    const Ref<Material>& material = runtime_->material;
    Sequence& sequence = Restart();
    sequence.Append(TweenFloat(material, 0.0f, FloatPropertyId(), HideDuration));
    sequence.Join(
        TweenScale(HighlightRenderer->transform(), Vector3(1.0f, 1.0f, 1.0f), HideDuration).SetEase(Ease::OutCubic));
    // Appended after the join, so the colour starts back only once the float and the scale are
    // done.
    sequence.Append(TweenColor(material, runtime_->baseColor, ColorPropertyId(), HideColorDuration));
}

void HighlightVisual::Awake() {
    runtime_->material = HighlightRenderer->material();
    runtime_->baseColor = runtime_->material->GetColor(ColorPropertyId());
}

void HighlightVisual::OnDisable() {
    KillTweenIfActive(runtime_->sequence, false);
}

Sequence& HighlightVisual::Restart() {
    KillTweenIfActive(runtime_->sequence, false);
    runtime_->sequence = Tweens::NewSequence();
    return runtime_->sequence;
}

}  // namespace corvane
