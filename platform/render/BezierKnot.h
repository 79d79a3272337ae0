#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// A control point of a Bézier spline: a position, the tangents into and out of it (in the knot's space,
// turned by its rotation) and that rotation.
struct BezierKnot {
    Vector3 Position;
    Vector3 TangentIn;
    Vector3 TangentOut;
    Quaternion Rotation = Quaternion::identity();

    BezierKnot() = default;
    explicit BezierKnot(const Vector3& position) : Position(position) {}
    BezierKnot(const Vector3& position, const Vector3& tangentIn, const Vector3& tangentOut,
               const Quaternion& rotation = Quaternion::identity())
        : Position(position), TangentIn(tangentIn), TangentOut(tangentOut), Rotation(rotation) {}
};

// How a knot's tangents follow each other when one is set.
enum class TangentMode { AutoSmooth = 0, Linear = 1, Mirrored = 2, Continuous = 3, Broken = 4 };
enum class BezierTangent { In = 0, Out = 1 };
enum class SplineModification { Default, ClosedModified, KnotModified, KnotInserted, KnotRemoved };

// The four control points of one cubic Bézier piece.
struct BezierCurve {
    Vector3 P0;
    Vector3 P1;
    Vector3 P2;
    Vector3 P3;

    Vector3 Point(float t) const;
    Vector3 Derivative(float t) const;
};

}  // namespace corvane::platform
