#pragma once

#include "foundation/core/OwnedTween.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace corvane {

// Fades the alpha of a renderer's highlight colour between full and an idle value. Each fade starts from the
// colour shown at that moment and replaces the one before, so an interrupted fade turns back smoothly.
class HoverHighlight : public platform::Behaviour {
public:
    static constexpr const char* kColorProperty = "_HighlightColor";
    static int ColorPropertyId();

    HoverHighlight() = default;

    // Configuration.
    platform::Ref<platform::Renderer> targetRenderer;
    float idleAlpha = 0.4f;
    float fadeDuration = 0.1f;  // seconds of every fade

    const platform::Ref<platform::Material>& material() const { return runtime_->material; }
    const platform::Tween& fadeTween() const { return runtime_->fadeTween; }

    void SetHovered(bool on);
    void FadeIn();
    void FadeOut();

    // Points the highlight at the renderer on its own object (the editor's reset of the component).
    void Reset();

    // Takes the renderer's own material copy, so other objects sharing the asset stay unchanged.
    void Awake() override;

private:
    void FadeTo(float alpha);

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<platform::Material> material{};
        OwnedTween<> fadeTween;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

// The same highlight as a component type of its own.
class HoverHighlightVariant : public HoverHighlight {};

}  // namespace corvane
