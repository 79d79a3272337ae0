#pragma once

#include "frontend/tweens/ButtonClickListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/tween/Tween.h"

namespace corvane {

// On click, the target's scale pops from `StartScale` back to 1, on unscaled time so it also runs in pause.
class ScalePopTween : public ButtonClickListener {
public:
    // Its transform is scaled.
    platform::Ref<platform::Component> Target;
    float StartScale = 1.3f;
    float Duration = 0.1f;

    ScalePopTween() = default;

    void OnClick() override { Play(); }

    // Starts a new pop without stopping one still running. No target raises a null-reference error.
    void Play();
    // Completes the current pop: the scale jumps to 1.
    void Kill();

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Tween current{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
