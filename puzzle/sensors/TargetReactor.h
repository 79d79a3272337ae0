#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/sensors/ISensorTarget.h"
#include "puzzle/sensors/TargetSensor.h"

namespace corvane {

// The visible and audible body of a target sensor: a head that turns toward the target and otherwise spins, a
// beam and an impact marker at the point the sensor sees, materials that learn the beam's length, tracking
// sounds, and an animator, particles and sounds for the sensor's active period.
class TargetReactor : public platform::Behaviour {
public:
    static constexpr const char* kDistanceProperty = "_BeamDistance";
    static constexpr const char* kActiveBool = "Active";
    static constexpr const char* kActivateTrigger = "Activate";
    static constexpr float kHeadTurnRate = 30.0f;

    static int DistancePropertyId();

    platform::Ref<TargetSensor> Sensor;  // required
    platform::Ref<platform::Transform> Beam;
    platform::Ref<platform::Transform> Impact;
    platform::Ref<platform::Transform> Head;
    std::vector<platform::Ref<platform::Renderer>> SharedRenderers;  // at least one
    std::vector<platform::Ref<platform::Renderer>> DistanceRenderers;
    float IdleTurnSpeed = 60.0f;  // degrees per second about the world up axis
    platform::Ref<platform::Animator> Animator;
    platform::Ref<platform::ParticleSystem> Particles;
    platform::SoundEvent TrackingStartSound;
    platform::SoundEvent TrackingStopSound;
    platform::SoundEvent ActivateSound;
    platform::SoundEvent DeactivateSound;
    platform::SoundEvent TrackingStartExtraSound;

    void SetDistanceParameter(float value);
    void StartTracking();
    void StopTracking();

    void OnTargetChanged(const platform::Ref<ISensorTarget>& target);
    void OnActivated();
    void OnDeactivated();

    bool IsTracking() const { return runtime_->isTracking; }
    const platform::Ref<ISensorTarget>& Target() const { return runtime_->target; }
    const platform::Ref<platform::Material>& SharedMaterial() const { return runtime_->sharedMaterial; }
    const std::vector<platform::Ref<platform::Material>>& DistanceMaterials() const {
        return runtime_->distanceMaterials;
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Runtime {
        std::vector<platform::Ref<platform::Material>> distanceMaterials;
        platform::Ref<platform::Material> sharedMaterial;
        platform::Ref<ISensorTarget> target;
        bool isTracking = false;
    };

    void Track(const ISensorTarget& target, float deltaTime);
    void Idle(bool spin, float deltaTime);

    platform::ResetOnCopy<Runtime> runtime_;
    platform::SubscriptionList sensorSubscriptions_;
};

}  // namespace corvane
