#pragma once

#include <optional>

#include "foundation/scenes/SceneTransition.h"
#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace corvane {

// Covers the screen at once and tweens the cover's colour from a start to an end colour; uncovers it at once.
// A missing cover group or graphic raises a null-reference error.
class ScreenFader : public SceneTransition {
public:
    // Alpha 1 shows the cover, 0 hides it.
    platform::Ref<platform::CanvasGroup> coverGroup;
    // The full-screen image whose colour is tweened.
    platform::Ref<platform::Graphic> coverGraphic;
    platform::Color startColour = platform::Color::white();
    platform::Color endColour = platform::Color::white();
    // Unset: the tweening kit's default ease.
    std::optional<platform::AnimationCurve> easeCurve;
    float duration = 0.0f;

    void Stop() override;
    void Reset() override;
    // Waits for the colour tween.
    platform::Coroutine PlayOut() override;
    // Nothing to wait for.
    platform::Coroutine PlayIn() override;

private:
    platform::Tween tween_;
};

}  // namespace corvane
