#include "presentation/effects/FadeVolume.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace corvane {

using namespace corvane::platform;

namespace {

float AxisFalloff(float point, float center, float innerSize, float outerSize) {
    const float distance = std::abs(point - center);
    const float inner = innerSize * 0.5f;
    const float outer = outerSize * 0.5f;
    if (!(outer > inner)) {
        return distance > inner ? 1.0f : 0.0f;
    }
    return FadeVolume::Remap(distance, Vector2(inner, outer), Vector2(0.0f, 1.0f));
}

}  // namespace

float FadeVolume::Falloff(const Vector3& worldPoint) const {
    const Vector3 p = transform()->InverseTransformPoint(worldPoint);
    // A point that is not finite on some axis (a broken transform, say) counts as outside and gives no tint,
    // whatever the other axes say; a NaN must not reach the overlay either.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return 0.0f;
    }
    const Vector3 c = InnerBox->center();
    const Vector3 s = InnerBox->size();
    const float fx = AxisFalloff(p.x, c.x, s.x, OuterSize.x);
    const float fy = AxisFalloff(p.y, c.y, s.y, OuterSize.y);
    const float fz = AxisFalloff(p.z, c.z, s.z, OuterSize.z);
    const float smallest = std::min({fx, fy, fz});
    if (std::isnan(smallest)) {
        return 0.0f;
    }
    return std::clamp(smallest, 0.0f, 1.0f);
}

}  // namespace corvane
