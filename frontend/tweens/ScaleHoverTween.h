#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/tween/Tween.h"

namespace corvane {

// Grows the target a little while a control is hovered and shrinks it back, on unscaled time. The scene wires
// ScaleUp and ScaleDown to the control's events. Each call starts a new tween and leaves the previous one
// running; both have the same length, so the later one finishes last and its scale stays.
class ScaleHoverTween : public platform::Behaviour {
public:
    // Its transform is scaled.
    platform::Ref<platform::Component> Target;
    float HoverScale = 1.1f;
    float Duration = 0.05f;

    ScaleHoverTween() = default;

    // No target raises a null-reference error.
    void ScaleUp();
    void ScaleDown();
    // Completes the tween started last.
    void Kill();

private:
    void ScaleTo(float scale);

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Tween current{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
