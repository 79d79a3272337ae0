#pragma once

#include "foundation/scenes/SceneTransition.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace corvane {

// Shows the cover at once and fades it out linearly. A missing cover group or graphic raises a
// null-reference error.
class CanvasFader : public SceneTransition {
public:
    platform::Ref<platform::CanvasGroup> coverGroup;
    // Coloured when the cover is shown.
    platform::Ref<platform::Graphic> coverGraphic;
    platform::Color colour = platform::Color::white();
    float duration = 0.0f;

    void Stop() override;
    void Reset() override;
    // Nothing to wait for.
    platform::Coroutine PlayOut() override;
    // Completes a fade still running, then waits for a new one from alpha 1 to 0.
    platform::Coroutine PlayIn() override;

private:
    platform::Tween tween_;
};

}  // namespace corvane
