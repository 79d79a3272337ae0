#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::platform {

namespace {

constexpr float kNoHit = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-12f;

Vector3 AxisVector(int axis) {
    Vector3 v;
    v[static_cast<std::size_t>(axis)] = 1.0f;
    return v;
}

// Entry distance of a ray into a sphere whose surface the origin is outside of; kNoHit when it misses.
float RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius) {
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = Vector3::Dot(m, m) - radius * radius;
    if (c > 0.0f && b > 0.0f) {
        return kNoHit;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return kNoHit;
    }
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

// Entry distance of a ray into a capsule (segment a-b, radius) whose origin lies outside it.
float RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b, float radius) {
    const Vector3 ab = b - a;
    const Vector3 ao = origin - a;
    const float abab = Vector3::Dot(ab, ab);
    float best = std::min(RaySphere(origin, direction, a, radius), RaySphere(origin, direction, b, radius));
    if (abab <= kParallel) {
        return best;
    }
    const float abd = Vector3::Dot(ab, direction);
    const float abao = Vector3::Dot(ab, ao);
    const float qa = abab - abd * abd;
    const float qb = abab * Vector3::Dot(ao, direction) - abao * abd;
    const float qc = abab * Vector3::Dot(ao, ao) - abao * abao - radius * radius * abab;
    if (qa > kParallel * abab) {
        const float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0f) {
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            const float s = abao + t * abd;
            if (t >= 0.0f && s >= 0.0f && s <= abab) {
                best = std::min(best, t);
            }
        }
    }
    return best;
}

// Slab test of a local-space ray against an axis-aligned box centred at the origin. Returns the entry
// distance and the entered face's axis and sign; kNoHit when it misses or starts inside.
float RayBoxLocal(const Vector3& origin, const Vector3& direction, const Vector3& half, int& axis, float& sign) {
    float tEnter = -kNoHit;
    float tExit = kNoHit;
    axis = 0;
    sign = 1.0f;
    for (std::size_t i = 0; i < 3; ++i) {
        const float o = origin[i];
        const float d = direction[i];
        const float h = half[i];
        if (std::fabs(d) <= kParallel) {
            if (o < -h || o > h) {
                return kNoHit;
            }
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        float faceSign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = static_cast<int>(i);
            sign = faceSign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) {
            return kNoHit;
        }
    }
    if (tEnter < 0.0f) {
        return kNoHit;
    }
    return tEnter;
}

Vector3 ClosestOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float abab = Vector3::Dot(ab, ab);
    if (abab <= kParallel) {
        return a;
    }
    const float t = std::clamp(Vector3::Dot(point - a, ab) / abab, 0.0f, 1.0f);
    return a + ab * t;
}

}  // namespace

Vector3 ColliderGeometry::SegmentStart() const {
    return center - rotation * (AxisVector(axis) * halfSegment);
}

Vector3 ColliderGeometry::SegmentEnd() const {
    return center + rotation * (AxisVector(axis) * halfSegment);
}

Bounds ColliderGeometry::WorldBounds() const {
    Vector3 extents;
    switch (kind) {
        case ShapeKind::Box: {
            const Vector3 x = rotation * Vector3(halfExtents.x, 0.0f, 0.0f);
            const Vector3 y = rotation * Vector3(0.0f, halfExtents.y, 0.0f);
            const Vector3 z = rotation * Vector3(0.0f, 0.0f, halfExtents.z);
            extents = Vector3(std::fabs(x.x) + std::fabs(y.x) + std::fabs(z.x),
                              std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y),
                              std::fabs(x.z) + std::fabs(y.z) + std::fabs(z.z));
            break;
        }
        case ShapeKind::Sphere:
            extents = Vector3(radius, radius, radius);
            break;
        case ShapeKind::Capsule: {
            const Vector3 half = rotation * (AxisVector(axis) * halfSegment);
            extents = Vector3(std::fabs(half.x) + radius, std::fabs(half.y) + radius, std::fabs(half.z) + radius);
            break;
        }
    }
    Bounds bounds;
    bounds.center = center;
    bounds.extents = extents;
    return bounds;
}

Vector3 ColliderGeometry::ClosestPoint(const Vector3& point) const {
    switch (kind) {
        case ShapeKind::Box: {
            const Quaternion inverse = Quaternion::Inverse(rotation);
            Vector3 local = inverse * (point - center);
            bool inside = true;
            for (std::size_t i = 0; i < 3; ++i) {
                if (local[i] < -halfExtents[i] || local[i] > halfExtents[i]) {
                    inside = false;
                    local[i] = std::clamp(local[i], -halfExtents[i], halfExtents[i]);
                }
            }
            return inside ? point : center + rotation * local;
        }
        case ShapeKind::Sphere: {
            const Vector3 offset = point - center;
            const float distance = offset.magnitude();
            return distance <= radius ? point : center + offset * (radius / distance);
        }
        case ShapeKind::Capsule: {
            const Vector3 axisPoint = ClosestOnSegment(point, SegmentStart(), SegmentEnd());
            const Vector3 offset = point - axisPoint;
            const float distance = offset.magnitude();
            return distance <= radius ? point : axisPoint + offset * (radius / distance);
        }
    }
    return point;
}

bool ColliderGeometry::OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const {
    return (ClosestPoint(sphereCenter) - sphereCenter).sqrMagnitude() <= sphereRadius * sphereRadius;
}

bool ColliderGeometry::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, Hit& hit) const {
    float distance = kNoHit;
    Vector3 normal;
    switch (kind) {
        case ShapeKind::Box: {
            const Quaternion inverse = Quaternion::Inverse(rotation);
            int faceAxis = 0;
            float faceSign = 1.0f;
            distance = RayBoxLocal(inverse * (origin - center), inverse * direction, halfExtents, faceAxis, faceSign);
            normal = rotation * (AxisVector(faceAxis) * faceSign);
            break;
        }
        case ShapeKind::Sphere:
            if ((origin - center).sqrMagnitude() > radius * radius) {
                distance = RaySphere(origin, direction, center, radius);
                normal = (origin + direction * distance - center).normalized();
            }
            break;
        case ShapeKind::Capsule: {
            const Vector3 a = SegmentStart();
            const Vector3 b = SegmentEnd();
            if ((ClosestOnSegment(origin, a, b) - origin).sqrMagnitude() > radius * radius) {
                distance = RayCapsule(origin, direction, a, b, radius);
                const Vector3 point = origin + direction * distance;
                normal = (point - ClosestOnSegment(point, a, b)).normalized();
            }
            break;
        }
    }
    if (!(distance <= maxDistance)) {
        return false;
    }
    hit.distance = distance;
    hit.point = origin + direction * distance;
    hit.normal = normal;
    return true;
}

bool ColliderGeometry::SphereCast(const Vector3& origin, float sphereRadius, const Vector3& direction,
                                  float maxDistance, Hit& hit) const {
    if (OverlapsSphere(origin, sphereRadius)) {
        return false;
    }
    float distance = kNoHit;
    switch (kind) {
        case ShapeKind::Box: {
            // The box grown by the radius is the union of three slab-grown boxes and twelve edge capsules.
            const Quaternion inverse = Quaternion::Inverse(rotation);
            const Vector3 localOrigin = inverse * (origin - center);
            const Vector3 localDirection = inverse * direction;
            for (std::size_t i = 0; i < 3; ++i) {
                Vector3 grown = halfExtents;
                grown[i] += sphereRadius;
                int faceAxis = 0;
                float faceSign = 1.0f;
                distance = std::min(distance, RayBoxLocal(localOrigin, localDirection, grown, faceAxis, faceSign));
            }
            const Vector3& h = halfExtents;
            for (std::size_t i = 0; i < 3; ++i) {
                const std::size_t j = (i + 1) % 3;
                const std::size_t k = (i + 2) % 3;
                for (float sj : {-1.0f, 1.0f}) {
                    for (float sk : {-1.0f, 1.0f}) {
                        Vector3 a;
                        a[i] = -h[i];
                        a[j] = sj * h[j];
                        a[k] = sk * h[k];
                        Vector3 b = a;
                        b[i] = h[i];
                        distance = std::min(distance, RayCapsule(localOrigin, localDirection, a, b, sphereRadius));
                    }
                }
            }
            break;
        }
        case ShapeKind::Sphere:
            distance = RaySphere(origin, direction, center, radius + sphereRadius);
            break;
        case ShapeKind::Capsule:
            distance = RayCapsule(origin, direction, SegmentStart(), SegmentEnd(), radius + sphereRadius);
            break;
    }
    if (!(distance <= maxDistance)) {
        return false;
    }
    const Vector3 sphereAtHit = origin + direction * distance;
    hit.distance = distance;
    hit.point = ClosestPoint(sphereAtHit);
    const Vector3 away = sphereAtHit - hit.point;
    hit.normal = away.sqrMagnitude() > 0.0f ? away.normalized() : -direction;
    return true;
}

}  // namespace corvane::platform
