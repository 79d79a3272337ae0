#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// The points p with Dot(normal, p) + distance == 0. Constructors normalise the normal; the positive side is the one
// the normal points to.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    // Through three points, normal by the left-hand rule a -> b -> c (clockwise seen from the positive side).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    Plane flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    // Moves the plane (every point on it) by translation.
    void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }
    static Plane Translate(Plane plane, const Vector3& translation) {
        plane.Translate(translation);
        return plane;
    }

    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // Signed: positive on the normal's side.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const;
    // True when the ray meets the plane ahead of its origin; enter is the distance along the ray (negative when the
    // plane lies behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace corvane::platform
