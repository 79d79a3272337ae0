#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/bodies/LockableBody.h"

namespace corvane {

// Mirrors a lockable body's charge into a shader float of the prop's own material copy, every frame, as the
// body reports it (unclamped).
class LockFloatEffect : public platform::Behaviour {
public:
    static constexpr const char* kChargeProperty = "_LockCharge";
    static int ChargePropertyId();

    LockFloatEffect() = default;

    // Configuration; both required.
    platform::Ref<platform::Renderer> effectRenderer;
    platform::Ref<LockableBody> effectBody;

    const platform::Ref<platform::Material>& effectMaterial() const { return runtime_->effectMaterial; }

    void OnChargeChanged(float charge);
    // Points the effect at the renderer and the body on its own object (the editor's reset of the component).
    void Reset();

    void Awake() override;

private:
    platform::Subscription chargeChanged_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<platform::Material> effectMaterial{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
