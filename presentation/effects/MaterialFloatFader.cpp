/*
 * Creates the fade tween on request and puts the float back to 0 on Reset. Both use the material
 * that Awake creates, so Awake has to run first.
 */
#include "presentation/effects/MaterialFloatFader.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int MaterialFloatFader::FadePropertyId() {
    return ShaderPropertyId<kFadeProperty>();
}

Tween MaterialFloatFader::CreateTween() {
    return TweenFloat(runtime_->material, 1.0f, FadePropertyId(), FaderDuration).From(0.0f, true);
}

void MaterialFloatFader::Reset() {
    runtime_->material->SetFloat(FadePropertyId(), 0.0f);
}

void MaterialFloatFader::Awake() {
    FaderRenderer = GetComponent<Renderer>();
    runtime_->material = Material::Create(FaderRenderer->material());
    // Without this the fade would change a copy that the renderer does not draw with.
    FaderRenderer->SetMaterial(runtime_->material);
    runtime_->material->SetFloat(FadePropertyId(), 0.0f);
}

}  // namespace corvane
