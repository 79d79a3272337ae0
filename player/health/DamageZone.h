#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "puzzle/sensors/ISensorTarget.h"

namespace corvane {

// On the player: while at least one target sensor aims at the player, the health drains, once per frame
// however many sensors aim.
class DamageZone : public platform::Behaviour, public ISensorTarget {
public:
    platform::Ref<platform::Transform> aimPoint;
    float secondsToEmpty = 0.5f;
    int targetedCount = 0;

    // The zone is always targetable, so it never raises this.
    platform::Event<ISensorTarget&>& TargetabilityChanged() override { return targetabilityChanged_; }
    bool CanBeTargeted() const override { return true; }
    platform::Vector3 AimPoint() const override { return aimPoint->position(); }
    void OnTargeted() override { ++targetedCount; }
    void OnUntargeted() override { --targetedCount; }
    bool IsTargeted() const { return targetedCount > 0; }

    void Update() override;

private:
    platform::Event<ISensorTarget&> targetabilityChanged_;
};

}  // namespace corvane
