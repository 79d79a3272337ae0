#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "presentation/sequences/TweenStep.h"

namespace corvane {

// A tween step that fades a float of its renderer's material from 0 to 1 (and back when played backward). It
// gives the renderer a material of its own on awake.
class MaterialFloatFader : public TweenStep {
public:
    // The lightning beam's fade float: one name serves both.
    static constexpr const char* kFadeProperty = "_Fade";

    static int FadePropertyId();

    float FaderDuration = 1.0f;
    // Found on awake: the renderer on this object.
    platform::Ref<platform::Renderer> FaderRenderer;

    const platform::Ref<platform::Material>& FaderMaterial() const { return runtime_->material; }

    float Duration() const override { return FaderDuration; }
    platform::Tween CreateTween() override;
    void Reset() override;

    void Awake() override;

private:
    struct Runtime {
        platform::Ref<platform::Material> material;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
