#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// The engine's axis-aligned box: a centre and half-sizes (extents).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full edge lengths.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& value) { extents = value * 0.5f; }
    void SetMin(const Vector3& value) { SetMinMax(value, max()); }
    void SetMax(const Vector3& value) { SetMinMax(min(), value); }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Surface included.
    bool Contains(const Vector3& point) const;
    // Grows to include the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& bounds);
    // Grows the size by amount on every axis (the extents by half of it).
    void Expand(float amount);
    void Expand(const Vector3& amount);
    // Touching boxes intersect.
    bool Intersects(const Bounds& bounds) const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    bool IntersectRay(const Ray& ray) const;
    // distance is where the ray enters the box; negative when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

constexpr bool operator==(const Bounds& lhs, const Bounds& rhs) {
    return lhs.center == rhs.center && lhs.extents == rhs.extents;
}
constexpr bool operator!=(const Bounds& lhs, const Bounds& rhs) {
    return !(lhs == rhs);
}

}  // namespace corvane::platform
