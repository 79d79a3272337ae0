/*
 * Keeps an axis-aligned box as a centre and half-sizes, and answers point, box and ray queries
 * about it. Growing the box to include something goes through its min and max corners, which
 * SetMinMax turns back into centre and extents. The queries leave the box unchanged and expect
 * extents that are not negative, since with a negative one Contains rejects ordinary points.
 */
#include "platform/math/Bounds.h"

#include <cstddef>

#include "platform/math/Mathf.h"

namespace corvane::platform {

// The centre is derived from the new extents, so these must be set first: min 2 and max 6 give
// extents 2 and centre 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const {
    for (std::size_t i = 0; i < 3; ++i) {
        if (point[i] < center[i] - extents[i] || point[i] > center[i] + extents[i]) {
            return false;
        }
    }
    return true;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

// Two opposite corners are enough, because the remaining ones combine their coordinates.
void Bounds::Encapsulate(const Bounds& bounds) {
    Encapsulate(bounds.center - bounds.extents);
    Encapsulate(bounds.center + bounds.extents);
}

void Bounds::Expand(float amount) {
    amount *= 0.5f;
    extents += Vector3(amount, amount, amount);
}

void Bounds::Expand(const Vector3& amount) {
    extents += amount * 0.5f;
}

bool Bounds::Intersects(const Bounds& bounds) const {
    Vector3 aMin = min();
    Vector3 aMax = max();
    Vector3 bMin = bounds.min();
    Vector3 bMax = bounds.max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    Vector3 closest;
    for (std::size_t i = 0; i < 3; ++i) {
        // Measuring from the centre allows one symmetric clamp per axis: with centre 4 and extent
        // 2, a point at 10 has offset 6, clamped to 2, so the result is 6.
        float diff = point[i] - center[i];
        closest[i] = center[i] + Mathf::Clamp(diff, -extents[i], extents[i]);
    }
    return closest;
}

float Bounds::SqrDistance(const Vector3& point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

// distance is written only on a hit; on a miss the caller's value stays as it was.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter interval with each axis' pair of faces.
    float tMin = Mathf::NegativeInfinity;
    float tMax = Mathf::Infinity;
    Vector3 toCenter = center - ray.origin();
    for (std::size_t i = 0; i < 3; ++i) {
        float direction = ray.direction()[i];
        if (direction == 0.0f) {
            // Parallel to this slab: inside it everywhere or nowhere.
            if (Mathf::Abs(toCenter[i]) > extents[i]) {
                return false;
            }
            continue;
        }
        float inverse = 1.0f / direction;
        float t0 = (toCenter[i] + extents[i]) * inverse;
        float t1 = (toCenter[i] - extents[i]) * inverse;
        // A negative direction meets the max face first, so the pair is put in order before it
        // narrows the interval.
        if (t0 > t1) {
            float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
        // An empty interval means the ray leaves one slab before entering another; a negative tMax
        // means the box lies wholly behind the origin.
        if (tMin > tMax || tMax < 0.0f) {
            return false;
        }
    }
    if (tMin == Mathf::NegativeInfinity) {
        // A ray without direction only hits a box it starts in.
        distance = 0.0f;
        return true;
    }
    distance = tMin;
    return true;
}

}  // namespace corvane::platform
