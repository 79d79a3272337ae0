#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Sequence.h"

namespace corvane {

// A one-time reveal when the object starts: particles, a sound, and a colour and a fade float tweened together
// along one ease curve. Disabling it completes the reveal at once.
class CurveRevealEffect : public platform::Behaviour {
public:
    // The highlight's colour and the lightning beam's fade: one name each serves both.
    static constexpr const char* kColorProperty = "_HighlightColor";
    static constexpr const char* kFadeProperty = "_Fade";

    platform::Ref<platform::Renderer> RevealRenderer;
    platform::Color FromColor;
    platform::Color ToColor;
    float RevealDurationSeconds = 2.0f;
    platform::AnimationCurve RevealCurve;
    platform::Ref<platform::Renderer> FadeRenderer;
    platform::Ref<platform::ParticleSystem> Particles;
    platform::SoundEvent RevealSound;

    const platform::Sequence& RevealSequence() const { return runtime_->sequence; }

    platform::Coroutine Reveal();

    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    struct Runtime {
        platform::Ref<platform::Material> revealMaterial;
        platform::Ref<platform::Material> fadeMaterial;
        platform::Sequence sequence;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
