/*
 * Builds planes and answers distance, side and ray queries against them. The queries use
 * Dot(normal, point) + distance as a true length, which holds only while the normal has unit
 * length.
 */
#include "platform/math/Plane.h"

#include "platform/math/Mathf.h"

namespace corvane::platform {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) {
    SetNormalAndPosition(inNormal, inPoint);
}

// d is kept as given, so it must belong to the normalised normal: (0, 2, 0) with d = -4 is the
// plane y = 4.
Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) {
    Set3Points(a, b, c);
}

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = Vector3::Cross(b - a, c - a).normalized();
    distance = -Vector3::Dot(normal, a);
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const {
    float pointToPlane = Vector3::Dot(normal, point) + distance;
    return point - normal * pointToPlane;
}

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
    float da = GetDistanceToPoint(a);
    float db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = Vector3::Dot(ray.direction(), normal);
    float ndot = -Vector3::Dot(ray.origin(), normal) - distance;
    if (Mathf::Approximately(vdot, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Solves the plane equation for origin + direction * enter. From (0, 5, 0) straight down onto
    // y = 0, -5 / -1 gives 5.
    enter = ndot / vdot;
    return enter > 0.0f;
}

}  // namespace corvane::platform
