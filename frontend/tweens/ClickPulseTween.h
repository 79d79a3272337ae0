#pragma once

#include "frontend/tweens/ButtonClickListener.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Graphic.h"

namespace corvane {

// On click, a pulse graphic grows to `PulseScale` while it fades out, on unscaled time; then its scale snaps
// back to 1 and it stays invisible until the next click.
class ClickPulseTween : public ButtonClickListener {
public:
    // Found on this object or below it at awake when content left it unset.
    platform::Ref<platform::Graphic> Graphic;
    float PulseScale = 1.25f;
    float Duration = 0.1f;
    // An ease id of the tween kit.
    int PulseEase = static_cast<int>(platform::Ease::OutSine);

    ClickPulseTween() = default;

    void Awake() override;
    // Starts a new pulse without stopping one still running. No graphic raises a null-reference error.
    void OnClick() override;
    // Completes the current pulse.
    void Kill();
    void ResetScale();

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Sequence current{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
