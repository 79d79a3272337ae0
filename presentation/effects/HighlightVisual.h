#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Sequence.h"

namespace corvane {

// Shows or hides a highlight on a renderer: its colour to full opacity, then a highlight float up with the
// renderer scaled to 1.4; hiding runs the other way round. Each call replaces the running sequence, from the
// values where that one stopped, so the last call wins.
class HighlightVisual : public platform::Behaviour {
public:
    static constexpr const char* kColorProperty = "_HighlightColor";
    static constexpr const char* kFloatProperty = "_Highlight";
    static constexpr float kShownScale = 1.4f;

    static int ColorPropertyId();
    static int FloatPropertyId();

    platform::Ref<platform::Renderer> HighlightRenderer;
    float ShowColorDuration = 0.1f;
    float ShowDuration = 0.3f;
    float HideColorDuration = 0.1f;
    float HideDuration = 0.3f;

    // The renderer's own material, its colour as read on awake, and the running sequence.
    const platform::Ref<platform::Material>& HighlightMaterial() const { return runtime_->material; }
    const platform::Color& BaseColor() const { return runtime_->baseColor; }
    const platform::Sequence& HighlightSequence() const { return runtime_->sequence; }

    void Set(bool on);
    void Show();
    void Hide();

    void Awake() override;
    void OnDisable() override;

private:
    struct Runtime {
        platform::Ref<platform::Material> material;
        platform::Sequence sequence;
        platform::Color baseColor;
    };
    // Kills the running sequence and starts an empty one in its place.
    platform::Sequence& Restart();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
