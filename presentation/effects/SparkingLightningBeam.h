#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "presentation/effects/LightningBeam.h"

namespace corvane {

// A jagged beam that releases a spark at each of its points along the first half of the flash.
class SparkingLightningBeam : public LightningBeam {
public:
    SparkingLightningBeam() = default;
    SparkingLightningBeam(const SparkingLightningBeam& other) = default;

    float Jitter = 0.1f;
    // A particle system on its root; the instance ends itself.
    platform::Ref<platform::GameObject> SparkPrefab;

    void Play(const platform::Spline& path, float duration, int mode) override;
    // Point i waits i / n x half the duration; reversed, (n - i) / n, so the sparks run from the far end.
    void EmitSparks(float duration, bool reversed);
    void SpawnSpark(const platform::Vector3& position, float delay);
};

}  // namespace corvane
