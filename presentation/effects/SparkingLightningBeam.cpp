/*
 * Plays the beam in a fixed order: the line is built first, since the sparks are placed on its
 * points, and the flash comes last. Mode 2 makes the sparks start from the far end.
 */
#include "presentation/effects/SparkingLightningBeam.h"

#include "platform/core/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ParticleSystem.h"

namespace corvane {

using namespace corvane::platform;

void SparkingLightningBeam::Play(const Spline& path, float duration, int mode) {
    BuildLine(path, Jitter);
    ApplySegmentCount();
    EmitSparks(duration, mode == 2);
    Flash(duration, mode == 2);
}

void SparkingLightningBeam::EmitSparks(float duration, bool reversed) {
    const int count = BeamLine->positionCount();
    for (int i = 0; i < count; ++i) {
        // With 4 points and a duration of 1 the delays are 0, 0.125, 0.25 and 0.375; reversed they
        // are 0.5, 0.375, 0.25 and 0.125.
        const int k = reversed ? count - i : i;
        const float delay = static_cast<float>(k) / static_cast<float>(count) * duration * 0.5f;
        SpawnSpark(BeamLine->GetPosition(i), delay);
    }
}

void SparkingLightningBeam::SpawnSpark(const Vector3& position, float delay) {
    const Ref<GameObject> spark = Instantiate(SparkPrefab, position, Quaternion::identity());
    const Ref<ParticleSystem> particles = spark->GetComponent<ParticleSystem>();
    // Set before Play so that this run already waits.
    particles->main().startDelay = delay;
    particles->Play(true);
}

}  // namespace corvane
