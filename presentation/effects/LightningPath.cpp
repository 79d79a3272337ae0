/*
 * Builds one random spline per shot and hands that same spline to the beams, so they share its
 * bends and differ only in what each does with it. BuildPath fixes the two ends and asks PlaceKnot
 * for the inner knots; PlaceKnot picks the angle and OffsetAround turns it into a sideways move.
 */
#include "presentation/effects/LightningPath.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/render/BezierKnot.h"

namespace corvane {

using namespace corvane::platform;

void LightningPath::Play(const Vector3& from, const Vector3& to, int mode) {
    const Spline path = BuildPath(from, to);
    for (const Ref<LightningBeam>& beam : Beams) {
        if (beam) {
            beam->Play(path, FlashDuration, mode);
        }
    }
}

Spline LightningPath::BuildPath(const Vector3& from, const Vector3& to) const {
    const Vector3 direction = (to - from).normalized();
    const float length = Vector3::Distance(from, to);
    const Vector3 span = direction * length;
    // Tangents grow with the segment: over a length of 10 the inner knots sit 6 and 8.5 units
    // along with the default fractions, and their tangents are 3 and 1.5 units long.
    std::vector<BezierKnot> knots{
        BezierKnot(from, Vector3::zero(), span * 0.1f),
        BezierKnot(PlaceKnot(from, direction, length, FirstKnotFraction, FirstKnotRadius), -span * 0.3f, span * 0.3f),
        BezierKnot(PlaceKnot(from, direction, length, SecondKnotFraction, SecondKnotRadius), -span * 0.15f,
                   span * 0.15f),
        // The last knot's incoming tangent is a fixed tenth of a unit along the beam, so the beam hooks back.
        BezierKnot(to, direction * 0.1f, Vector3::zero()),
    };
    return Spline(std::move(knots), false);
}

Vector3 LightningPath::PlaceKnot(const Vector3& from, const Vector3& direction, float length, float fraction,
                                 float radius) {
    const Vector3 point = from + direction * length * fraction;
    return OffsetAround(point, direction, radius, Random::Range(0.0f, 360.0f));
}

Vector3 LightningPath::OffsetAround(const Vector3& point, const Vector3& direction, float radius, float angle) {
    Vector3 u = Vector3::Cross(Vector3::up(), direction).normalized();
    // Two parallel vectors have a zero cross product, which would leave the circle without a first
    // axis.
    if (u == Vector3::zero()) {
        u = Vector3::Cross(Vector3::right(), direction).normalized();
    }
    const Vector3 w = Vector3::Cross(direction, u);
    const float a = angle * Mathf::Deg2Rad;
    // At 0 degrees the point moves by the radius along u, at 90 degrees along w.
    return point + u * std::cos(a) * radius + w * std::sin(a) * radius;
}

}  // namespace corvane
