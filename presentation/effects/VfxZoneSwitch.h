#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/signals/SignalTriggerZone.h"

namespace corvane {

// Follows a signal trigger zone: shows the state visual of every collider that enters (bound to this switch's
// target) and hides it when the collider leaves, and on every change of the zone's signal posts an on or off
// sound and sets an indicator float. It listens only while enabled.
class VfxZoneSwitch : public platform::Behaviour {
public:
    static int IndicatorPropertyId();

    platform::Ref<SignalTriggerZone> Zone;
    platform::Ref<platform::Transform> BindTarget;
    platform::Ref<platform::Renderer> IndicatorRenderer;
    platform::SoundEvent OnSound;
    platform::SoundEvent OffSound;

    const platform::Ref<platform::Material>& IndicatorMaterial() const { return runtime_->indicatorMaterial; }

    // Colliders without a live state visual on their own object are ignored.
    void OnEntered(platform::Collider& collider);
    // The collider may have been destroyed inside the zone; its visual is then gone with it.
    void OnLeft(const platform::Ref<platform::Collider>& collider);
    void OnStateChanged(bool on);

    // An empty zone is a null-reference error here.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime {
        platform::Ref<platform::Material> indicatorMaterial;
    };
    platform::SubscriptionList zoneEvents_;
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
