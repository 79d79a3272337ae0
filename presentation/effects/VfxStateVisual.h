#pragma once

#include "foundation/core/OwnedTween.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/VisualEffect.h"
#include "platform/tween/Tween.h"
#include "player/exchange/StateFlag.h"

namespace corvane {

// A visual-effect object that can be shown bound to a target position, and whose effect value fades whenever
// a state flag is set: down to 0 at once when the flag is on, up to 1 after a short hold when it is off.
class VfxStateVisual : public platform::Behaviour {
public:
    static constexpr const char* kShownProperty = "_Shown";
    static constexpr const char* kReadyProperty = "_Ready";
    static constexpr const char* kEffectValueProperty = "Intensity";
    static constexpr const char* kSourceBinderProperty = "SourcePosition";
    static constexpr const char* kTargetBinderProperty = "TargetPosition";
    static constexpr const char* kTurnedOnText = " turned the effect on.";
    static constexpr const char* kTurnedOffText = " turned the effect off.";
    static constexpr float kFadeDuration = 0.1f;
    static constexpr float kOffDelay = 0.1f;

    static int ShownPropertyId();
    static int ReadyPropertyId();

    // Holds a visual effect and a property-binder component.
    platform::Ref<platform::GameObject> VfxObject;
    platform::Ref<StateFlag> StateSource;
    platform::Ref<platform::Renderer> VfxRenderer;

    const platform::Ref<platform::VisualEffect>& Effect() const { return runtime_->effect; }
    const platform::Ref<platform::Material>& VfxMaterial() const { return runtime_->material; }
    const platform::Tween& StateTween() const { return runtime_->stateTween; }

    // The effect's float, looked up by name on every access.
    float EffectValue() const;
    void SetEffectValue(float value);

    // Every call adds two more position binders; nothing removes them.
    void Show(const platform::Ref<platform::Transform>& target);
    void Hide();
    void BindPositionBinders(const platform::Ref<platform::Transform>& target);
    // Handler of the state flag's Changed.
    void OnStateChanged();
    void TurnOn();
    void TurnOff();

    void Awake() override;

private:
    struct Runtime {
        platform::Ref<platform::VisualEffect> effect;
        platform::Ref<platform::Material> material;
        // Reads and writes through this component, so it ends with it.
        OwnedTween<> stateTween;
    };
    platform::Subscription stateChanged_;
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
