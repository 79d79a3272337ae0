/*
 * Joins a growing and a fading tween into one sequence per click, and keeps the latest sequence so
 * that it can be completed early.
 */
#include "frontend/tweens/ClickPulseTween.h"

#include "foundation/core/KillTweenIfActive.h"

#include "platform/math/Vector3.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"

namespace corvane {

using namespace corvane::platform;

void ClickPulseTween::Awake() {
    ButtonClickListener::Awake();
    if (!Graphic) {
        Graphic = GetComponentInChildren<platform::Graphic>(false);
    }
}

void ClickPulseTween::OnClick() {
    Ref<platform::Graphic> graphic = Graphic;
    Ref<Transform> pulse = graphic->transform();
    // The reset may come after this component is gone; it only touches the graphic.
    Tween grow = TweenScale(pulse, PulseScale, Duration).SetEase(PulseEase).OnComplete([pulse] {
        if (pulse) {
            pulse->SetLocalScale(Vector3::one());
        }
    });
    // The previous pulse ended at alpha 0, so without the explicit start at 1 the next one would
    // fade from 0 to 0 and never be seen.
    Tween fade = TweenFade(graphic, 0.0f, Duration).From(1.0f).SetEase(PulseEase);
    runtime_->current = Tweens::NewSequence().Join(grow).Join(fade).SetUpdate(true);
}

void ClickPulseTween::Kill() {
    // Only the latest sequence is stored, so an earlier pulse that is still running is not reached
    // from here.
    KillTweenIfActive(runtime_->current, true);
}

void ClickPulseTween::ResetScale() {
    Graphic->transform()->SetLocalScale(Vector3::one());
}

}  // namespace corvane
