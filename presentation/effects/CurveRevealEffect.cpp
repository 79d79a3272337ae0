/*
 * Awake fetches the two materials, Start launches the reveal coroutine, and the coroutine builds
 * one sequence that OnDisable can finish early. The materials must be in place before Reveal runs,
 * since its tweens write to them.
 */
#include "presentation/effects/CurveRevealEffect.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/GameObject.h"
#include "platform/tween/MaterialTweens.h"
#include "platform/tween/Tweens.h"

namespace corvane {

using namespace corvane::platform;

Coroutine CurveRevealEffect::Reveal() {
    Particles->Play(true);
    RevealSound.Post(gameObject());
    runtime_->sequence = Tweens::NewSequence();
    runtime_->sequence.Append(TweenColor(runtime_->revealMaterial, ToColor, kColorProperty, RevealDurationSeconds)
                                  .From(FromColor, true)
                                  .SetEase(RevealCurve));
    // Join starts this tween together with the colour tween instead of after it, so the whole
    // sequence lasts one reveal duration, 2 seconds by default.
    runtime_->sequence.Join(TweenFloat(runtime_->fadeMaterial, 1.0f, kFadeProperty, RevealDurationSeconds)
                                .From(0.0f, true)
                                .SetEase(RevealCurve));
    // The coroutine ends a frame later without waiting for the sequence, which plays on by itself.
    co_await NextFrame{};
}

void CurveRevealEffect::Awake() {
    runtime_->revealMaterial = RevealRenderer->material();
    runtime_->fadeMaterial = FadeRenderer->material();
}

void CurveRevealEffect::Start() {
    StartCoroutine(Reveal());
}

void CurveRevealEffect::OnDisable() {
    KillTweenIfActive(runtime_->sequence, true);
}

}  // namespace corvane
