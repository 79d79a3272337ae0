/*
 * Answers closest-point, overlap, ray, sweep and penetration queries for boxes, spheres and
 * capsules placed in the world. Box work is done in the box's own frame, where it is axis-aligned
 * at the origin, and results are rotated back; spheres and capsules are treated as a point or
 * segment with a radius. SphereCast becomes a ray against the shape grown by the sphere's radius,
 * while CapsuleCast and CapsulePenetration both build on SegmentDistance. Directions have to be
 * unit length, because the ray formulas and the reported distances rely on it.
 */
#include "platform/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane::platform {

namespace {

// Infinity loses every std::min, so candidate distances can be combined without a separate hit
// flag.
constexpr float kNoHit = std::numeric_limits<float>::infinity();
constexpr float kParallel = 1e-12f;

Vector3 AxisVector(int axis) {
    Vector3 v;
    v[static_cast<std::size_t>(axis)] = 1.0f;
    return v;
}

// Entry distance of a ray into a sphere whose surface the origin is outside of; kNoHit when it misses.
float RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius) {
    // Solves |m + t * direction| = radius for t with the t squared coefficient taken as 1, which
    // holds only for a unit direction. From (-5, 0, 0) along +x at a unit sphere on the origin: b
    // = -5, c = 24, the discriminant is 1 and the entry is 5 - 1 = 4.
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = Vector3::Dot(m, m) - radius * radius;
    // Outside the sphere and heading away from its centre: both roots would lie behind the origin.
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
    // Whole spheres are tested rather than half caps. Each lies inside the capsule, so its entry
    // can't come before the capsule's own, and the side test below can only bring the result
    // nearer.
    float best = std::min(RaySphere(origin, direction, a, radius), RaySphere(origin, direction, b, radius));
    if (abab <= kParallel) {
        return best;
    }
    const float abd = Vector3::Dot(ab, direction);
    const float abao = Vector3::Dot(ab, ao);
    // Quadratic for the endless cylinder around ab, multiplied through by abab to avoid dividing
    // by it. With a = (0, 0, 0), b = (0, 2, 0), radius 0.5 and a ray from (-3, 1, 0) along +x: qa
    // = 4, qb = -12, qc = 35, so t = (12 - 2) / 4 = 2.5.
    const float qa = abab - abd * abd;
    const float qb = abab * Vector3::Dot(ao, direction) - abao * abd;
    const float qc = abab * Vector3::Dot(ao, ao) - abao * abao - radius * radius * abab;
    // qa falls to zero as the ray turns parallel to the axis. Such a ray can enter only through a
    // cap, which is already in best.
    if (qa > kParallel * abab) {
        const float discriminant = qb * qb - qa * qc;
        if (discriminant >= 0.0f) {
            const float t = (-qb - std::sqrt(discriminant)) / qa;
            // s is the hit's position along ab scaled by abab, so 0..abab is the stretch between
            // the cap centres. Outside it the hit is on the endless cylinder but not on the
            // capsule.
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
        // A ray parallel to this slab never crosses its faces: it misses if it starts outside, and
        // otherwise the slab sets no limit. Skipping it also avoids dividing by a near-zero d.
        if (std::fabs(d) <= kParallel) {
            if (o < -h || o > h) {
                return kNoHit;
            }
            continue;
        }
        // t1 is the crossing of the -h face and t2 of the +h face. For a ray going in the negative
        // direction the +h face comes first, so the swap keeps t1 as the entry and flips the face
        // sign with it.
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        float faceSign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            faceSign = 1.0f;
        }
        // The ray is inside the box only once it has entered all slabs, so the latest entry and
        // the earliest exit count. With half extents of 1, a ray from (-3, 0.5, 0) along +x enters
        // x at 2 and leaves at 4, giving distance 2 and the -x face. On a tie the lower axis keeps
        // the face.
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
    // A negative entry means that the origin is inside the box or the box is behind it. An origin
    // exactly on a face it is entering gives 0 and still counts.
    if (tEnter < 0.0f) {
        return kNoHit;
    }
    return tEnter;
}

Vector3 ClosestOnSegment(const Vector3& point, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float abab = Vector3::Dot(ab, ab);
    // A segment with no usable length is treated as the point a, which avoids dividing by zero.
    // Capsules whose halfSegment is 0 arrive here.
    if (abab <= kParallel) {
        return a;
    }
    const float t = std::clamp(Vector3::Dot(point - a, ab) / abab, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest points of two segments (p1-q1 and p2-q2).
void ClosestSegmentSegment(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2, Vector3& c1,
                           Vector3& c2) {
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Segments of near-zero length are handled as points first, since the general case divides by
    // both a and e.
    if (a <= kParallel && e <= kParallel) {
        s = t = 0.0f;
    } else if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // This is the nearest point to the other endless line, clamped to the first segment.
            // Parallel lines have no single nearest pair, so s = 0 is taken and t follows from it.
            s = denominator > kParallel ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves 0..1 it is pinned to that end and s is solved again for it; the
            // earlier s belonged to a point off the second segment. For (0, 0, 0)-(4, 0, 0)
            // against (1, 1, 0)-(1, 3, 0), s = 0.25 and t = -0.5, so t becomes 0 and s is -c / a =
            // 4 / 16 = 0.25.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

Vector3 ClampToBox(const Vector3& local, const Vector3& half) {
    return Vector3(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                   std::clamp(local.z, -half.z, half.z));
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
            // Each world extent adds up how far the three rotated half edges reach along that
            // axis, whatever their sign. A box with half extents of 1 turned 45 degrees about y
            // reaches 0.707 + 0.707 = 1.414 in x and still 1 in y.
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
            // An inside point is returned as given rather than rotated there and back, so its
            // distance to the result is exactly zero and not a rounding remainder.
            return inside ? point : center + rotation * local;
        }
        case ShapeKind::Sphere: {
            const Vector3 offset = point - center;
            const float distance = offset.magnitude();
            // With a non-negative radius the comparison also covers distance 0, so the division is
            // reached only with a positive distance.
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
    // A centre inside the shape gives distance 0 and so overlaps for any radius. Exact touching
    // counts as overlap too.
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
            // Rotation and translation keep lengths, so the distance found in the box's frame
            // holds in the world unchanged. Only the face normal needs rotating back.
            distance = RayBoxLocal(inverse * (origin - center), inverse * direction, halfExtents, faceAxis, faceSign);
            normal = rotation * (AxisVector(faceAxis) * faceSign);
            break;
        }
        case ShapeKind::Sphere:
            // RaySphere expects an origin outside the sphere; from inside it would clamp its
            // negative root and answer 0.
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
    // A sphere that already touches or overlaps the shape has no cast hit. The test also
    // guarantees what RaySphere and RayCapsule need below: an origin outside the grown shape.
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
                // The face results are discarded, because the nearest part may turn out to be an
                // edge capsule. The normal is worked out from the contact point instead.
                distance = std::min(distance, RayBoxLocal(localOrigin, localDirection, grown, faceAxis, faceSign));
            }
            const Vector3& h = halfExtents;
            // i is the axis the edge runs along, and the signs on j and k pick one of its four
            // parallel edges. The end spheres of these capsules also round off the box's corners.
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
    // The distance is that of the sphere's centre, so the contact is the shape's nearest point to
    // the centre at that moment. A sphere of radius 0.5 moving along +x from (-5, 0, 0) at a box
    // with half extents of 1 stops after 3.5: centre x = -1.5, contact x = -1, normal -x.
    const Vector3 sphereAtHit = origin + direction * distance;
    hit.distance = distance;
    hit.point = ClosestPoint(sphereAtHit);
    const Vector3 away = sphereAtHit - hit.point;
    // With a zero sphere radius the centre can land on the surface itself, leaving no offset to
    // normalize, so the normal opposes the motion.
    hit.normal = away.sqrMagnitude() > 0.0f ? away.normalized() : -direction;
    return true;
}

float ColliderGeometry::SegmentDistance(const Vector3& a, const Vector3& b, Vector3& onShape,
                                        Vector3& onSegment) const {
    switch (kind) {
        case ShapeKind::Box: {
            // The squared distance to a box is convex along the segment: a golden-section search finds its minimum.
            const Quaternion inverse = Quaternion::Inverse(rotation);
            const Vector3 la = inverse * (a - center);
            const Vector3 lb = inverse * (b - center);
            auto distanceAt = [&](float t) {
                const Vector3 p = Vector3::LerpUnclamped(la, lb, t);
                return (p - ClampToBox(p, halfExtents)).sqrMagnitude();
            };
            constexpr float kRatio = 0.6180339887f;
            float low = 0.0f;
            float high = 1.0f;
            // Two inner probes split the interval in the golden ratio. Dropping the side beyond
            // the worse probe leaves the other probe exactly where the next pass needs one, so
            // each pass computes only one new distance. The interval shrinks to 0.618 of its
            // length each time, from 1 to under 1e-7 in about 34 passes.
            float x1 = high - kRatio * (high - low);
            float x2 = low + kRatio * (high - low);
            float f1 = distanceAt(x1);
            float f2 = distanceAt(x2);
            for (int i = 0; i < 48 && high - low > 1e-7f; ++i) {
                if (f1 <= f2) {
                    high = x2;
                    x2 = x1;
                    f2 = f1;
                    x1 = high - kRatio * (high - low);
                    f1 = distanceAt(x1);
                } else {
                    low = x1;
                    x1 = x2;
                    f1 = f2;
                    x2 = low + kRatio * (high - low);
                    f2 = distanceAt(x2);
                }
            }
            float best = 0.5f * (low + high);
            // The search closes in on the ends of the segment without sampling them, so both are
            // compared directly. This gives an exact end point when the minimum lies there.
            for (float end : {0.0f, 1.0f}) {
                if (distanceAt(end) < distanceAt(best)) {
                    best = end;
                }
            }
            const Vector3 p = Vector3::LerpUnclamped(la, lb, best);
            const Vector3 q = ClampToBox(p, halfExtents);
            onSegment = center + rotation * p;
            onShape = center + rotation * q;
            return (p - q).magnitude();
        }
        case ShapeKind::Sphere: {
            onSegment = ClosestOnSegment(center, a, b);
            const Vector3 offset = onSegment - center;
            const float distance = offset.magnitude();
            // When the segment reaches into the sphere both outputs are the same point and the
            // result is 0. Callers then have no direction from the difference and need their own
            // fallback.
            onShape = distance > radius ? center + offset * (radius / distance) : onSegment;
            return std::max(0.0f, distance - radius);
        }
        case ShapeKind::Capsule: {
            Vector3 onAxis;
            ClosestSegmentSegment(a, b, SegmentStart(), SegmentEnd(), onSegment, onAxis);
            const Vector3 offset = onSegment - onAxis;
            const float distance = offset.magnitude();
            onShape = distance > radius ? onAxis + offset * (radius / distance) : onSegment;
            return std::max(0.0f, distance - radius);
        }
    }
    return 0.0f;
}

bool ColliderGeometry::CapsuleCast(const Vector3& a, const Vector3& b, float capsuleRadius, const Vector3& direction,
                                   float maxDistance, Hit& hit) const {
    // Newton steps on the gap, which is convex along the sweep: each step lands short of the contact, never past it.
    constexpr float kTouch = 1e-4f;
    float travelled = 0.0f;
    for (int iteration = 0; iteration < 32; ++iteration) {
        Vector3 onShape;
        Vector3 onSegment;
        const Vector3 offset = direction * travelled;
        const float gap = SegmentDistance(a + offset, b + offset, onShape, onSegment) - capsuleRadius;
        // Only a start in overlap is refused; starting in exact contact is allowed. On later
        // passes a slightly negative gap is rounding at the contact and falls under kTouch.
        if (iteration == 0 && gap < 0.0f) {
            return false;
        }
        const Vector3 away = onSegment - onShape;
        const Vector3 normal = away.sqrMagnitude() > 0.0f ? away.normalized() : -direction;
        // The rate at which the gap shrinks per unit travelled: 1 when heading straight at the
        // surface, 0.5 at 60 degrees from the inward normal.
        const float closing = -Vector3::Dot(direction, normal);
        if (closing <= 1e-6f) {
            // Moving along or away from the shape: a touching capsule slides off it.
            return false;
        }
        // The motion test above comes first, so a capsule resting on a surface is hit only when it
        // moves into it. The reported distance may leave a gap of up to kTouch.
        if (gap <= kTouch) {
            hit.distance = travelled;
            hit.point = onShape;
            hit.normal = normal;
            return true;
        }
        // Treats the surface as flat at the nearest point: a gap of 1 closing at 0.5 takes a step
        // of 2. As the step doesn't pass the contact, going beyond maxDistance proves that the
        // contact is farther still.
        travelled += gap / closing;
        if (travelled > maxDistance) {
            return false;
        }
    }
    // A sweep that hasn't come within kTouch after 32 steps is reported as no hit.
    return false;
}

bool ColliderGeometry::CapsulePenetration(const Vector3& a, const Vector3& b, float capsuleRadius, Vector3& direction,
                                          float& depth) const {
    Vector3 onShape;
    Vector3 onSegment;
    const float distance = SegmentDistance(a, b, onShape, onSegment);
    // Mere touching is not penetration, and direction and depth are left unwritten on this path.
    if (distance >= capsuleRadius) {
        return false;
    }
    // The core segment is still outside, so the nearest points give the way out for the capsule:
    // at distance 0.3 with capsule radius 0.5 it has to move 0.2. Below the threshold their
    // difference is too short to give a reliable direction.
    if (distance > 1e-5f) {
        direction = (onSegment - onShape) / distance;
        depth = capsuleRadius - distance;
        return true;
    }
    // The segment reaches inside the shape.
    if (kind == ShapeKind::Box) {
        // Push out through the face that needs the shortest move for the whole capsule.
        const Quaternion inverse = Quaternion::Inverse(rotation);
        const Vector3 la = inverse * (a - center);
        const Vector3 lb = inverse * (b - center);
        depth = kNoHit;
        for (std::size_t axisIndex = 0; axisIndex < 3; ++axisIndex) {
            for (float sign : {-1.0f, 1.0f}) {
                // The end lying deepest against the push direction has to finish one capsule
                // radius beyond the face. With half extent 1, radius 0.5 and ends at x = 0.8 and
                // 2, pushing along +x needs 1.5 - 0.8 = 0.7, while -x needs 1.5 + 2 = 3.5.
                const float needed =
                    halfExtents[axisIndex] + capsuleRadius - std::min(sign * la[axisIndex], sign * lb[axisIndex]);
                if (needed < depth) {
                    depth = needed;
                    direction = rotation * (AxisVector(static_cast<int>(axisIndex)) * sign);
                }
            }
        }
        return true;
    }
    const Vector3 middle = (a + b) * 0.5f;
    const Vector3 core = kind == ShapeKind::Sphere ? center : ClosestOnSegment(middle, SegmentStart(), SegmentEnd());
    const Vector3 away = middle - core;
    // The segment's middle stands for the whole capsule here. If it lies practically on the
    // shape's centre or core line there is no direction to normalize, and world up is used.
    direction = away.sqrMagnitude() > 1e-10f ? away.normalized() : Vector3::up();
    depth = radius + capsuleRadius - away.magnitude();
    return true;
}

}  // namespace corvane::platform
