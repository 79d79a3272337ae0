/*
 * Turns a spline into line renderer points and drives two floats of the line's material. Play is
 * left to derived classes, which choose how to combine these steps. ApplySegmentCount reads the
 * position count that BuildLine sets, so it has to come after it.
 */
#include "presentation/effects/LightningBeam.h"

#include "foundation/materials/ShaderPropertyId.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int LightningBeam::SegmentCountPropertyId() {
    return ShaderPropertyId<kSegmentCountProperty>();
}

int LightningBeam::FlashPropertyId() {
    return ShaderPropertyId<kFlashProperty>();
}

Ref<Material> LightningBeam::Material() {
    return BeamLine->material();
}

void LightningBeam::BuildLine(const Spline& path, float jitter) {
    // At 0.5 points per unit, a length of 9 gives floor(4.5) = 4 points, at t = 0, 0.25, 0.5 and
    // 0.75. A path shorter than 2 units gives none, and the loop is skipped.
    const int count = static_cast<int>(std::floor(PointsPerUnit * path.GetLength()));
    BeamLine->SetPositionCount(count);
    for (int i = 0; i < count; ++i) {
        Vector3 point = path.EvaluatePosition(static_cast<float>(i) / static_cast<float>(count));
        const float x = Random::Range(-jitter, jitter);
        const float y = Random::Range(-jitter, jitter);
        const float z = Random::Range(-jitter, jitter);
        if (i != 0 && i != count - 1) {
            point = point + Vector3(x, y, z);
        }
        BeamLine->SetPosition(i, point);
    }
}

void LightningBeam::ApplySegmentCount() {
    Material()->SetFloat(SegmentCountPropertyId(), static_cast<float>(BeamLine->positionCount() - 1));
}

void LightningBeam::Flash(float duration, bool reversed) {
    TweenFloat(Material(), reversed ? 0.0f : 1.0f, FlashPropertyId(), duration)
        .From(reversed ? 1.0f : 0.0f)
        .SetEase(Ease::Linear);
}

}  // namespace corvane
