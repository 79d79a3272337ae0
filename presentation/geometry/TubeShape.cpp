/*
 * Flattens the stored rings into native arrays that the mesh job can read, and computes the box
 * around their points. The arrays belong to the shape until Dispose, which has to wait for the job
 * to finish.
 */
#include "presentation/geometry/TubeShape.h"

#include "platform/jobs/Allocator.h"

namespace corvane {

using namespace corvane::platform;

TubeShape TubeShape::FromRings(const std::vector<TubeRing>& rings, int sides) {
    TubeShape shape;
    shape.Sides = sides;
    shape.Rings = static_cast<int>(rings.size());
    // A ring with fewer than sides points makes the at() call below throw; surplus points are
    // ignored.
    shape.Points = NativeArray<Vector3>(shape.Rings * sides, Allocator::Persistent);
    shape.Distances = NativeArray<float>(shape.Rings, Allocator::Persistent);
    float travelled = 0.0f;
    for (int r = 0; r < shape.Rings; ++r) {
        const TubeRing& ring = rings[static_cast<std::size_t>(r)];
        if (r > 0) {
            travelled += (ring.Center - rings[static_cast<std::size_t>(r - 1)].Center).magnitude();
        }
        // Centres spaced 2 and then 3 apart give distances 0, 2 and 5.
        shape.Distances[r] = travelled;
        for (int j = 0; j < sides; ++j) {
            shape.Points[r * sides + j] = ring.Points.at(static_cast<std::size_t>(j));
        }
    }
    return shape;
}

void TubeShape::Dispose() {
    if (Points.IsCreated()) {
        Points.Dispose();
    }
    if (Distances.IsCreated()) {
        Distances.Dispose();
    }
}

Bounds TubeShape::Bounds() const {
    platform::Bounds bounds;
    if (Points.Length() == 0) {
        return bounds;
    }
    // Starting from a real point keeps the origin out of the box when the tube lies away from it.
    Vector3 low = Points[0];
    Vector3 high = Points[0];
    for (int i = 1; i < Points.Length(); ++i) {
        low = Vector3::Min(low, Points[i]);
        high = Vector3::Max(high, Points[i]);
    }
    bounds.SetMinMax(low, high);
    return bounds;
}

}  // namespace corvane
