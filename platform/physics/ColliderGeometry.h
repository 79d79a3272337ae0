#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape placed in the world, as plain data: the exact queries (rays, sphere sweeps, closest
// points) run on it, on the main thread and on job workers alike.
struct ColliderGeometry {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center;
    Quaternion rotation = Quaternion::identity();
    Vector3 halfExtents;       // box
    float radius = 0.0f;       // sphere, capsule
    float halfSegment = 0.0f;  // capsule: half the distance between the centres of its end spheres
    int axis = 1;              // capsule: local axis of the segment (0 x, 1 y, 2 z)

    Bounds WorldBounds() const;
    // The point itself when inside or on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool OverlapsSphere(const Vector3& sphereCenter, float sphereRadius) const;

    struct Hit {
        float distance = 0.0f;
        Vector3 point;
        Vector3 normal;
    };
    // direction must be unit length. A ray starting inside the shape has no hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, Hit& hit) const;
    // Sweeps a sphere; a sphere that overlaps the shape where it starts has no hit. The point lies on the
    // shape's surface and the normal points from it towards the swept sphere's centre.
    bool SphereCast(const Vector3& origin, float sphereRadius, const Vector3& direction, float maxDistance,
                    Hit& hit) const;

    // Distance from the segment a-b to the shape (0 when they meet), with the closest points of each.
    float SegmentDistance(const Vector3& a, const Vector3& b, Vector3& onShape, Vector3& onSegment) const;
    // Sweeps a capsule (segment a-b, radius); like SphereCast, a capsule that starts overlapping has no hit.
    bool CapsuleCast(const Vector3& a, const Vector3& b, float capsuleRadius, const Vector3& direction,
                     float maxDistance, Hit& hit) const;
    // For a capsule overlapping the shape: the unit direction and the distance that move it out. False when
    // they do not overlap.
    bool CapsulePenetration(const Vector3& a, const Vector3& b, float capsuleRadius, Vector3& direction,
                            float& depth) const;

    // Segment of a capsule in world space.
    Vector3 SegmentStart() const;
    Vector3 SegmentEnd() const;
};

}  // namespace corvane::platform
