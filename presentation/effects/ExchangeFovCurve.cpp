/*
 * Start records the lens's base value and then subscribes to the character's progress, which
 * rewrites the field of view at each step.
 */
#include "presentation/effects/ExchangeFovCurve.h"

#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

void ExchangeFovCurve::OnProgress(float progress) {
    // Adds to the stored base, not the current value, so steps do not accumulate: base 60 and
    // curve value 5 give 65 however often it runs.
    VirtualCamera->lens().FieldOfView = FovCurve.Evaluate(progress) + runtime_->baseFov;
}

void ExchangeFovCurve::Start() {
    runtime_->baseFov = VirtualCamera->lens().FieldOfView;
    runtime_->character = Engine::Current().FindObjectOfType<ExchangeableCharacter>();
    if (runtime_->character) {
        progress_ = runtime_->character->MoveProgress.Subscribe(this, &ExchangeFovCurve::OnProgress);
    }
}

}  // namespace corvane
