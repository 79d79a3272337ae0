/*
 * Implements the three-component operations that need roots, trigonometry or Mathf, from
 * normalising to interpolation, stepping, projection and angles. The two rotating operations,
 * SlerpUnclamped and RotateTowards, treat direction and length separately: they turn a unit vector
 * about an axis with a shared helper, then multiply by the new length. Since a cross product of
 * parallel vectors gives no axis, both handle near-parallel and near-opposite input before
 * computing one. Squared lengths are tested before a root is taken where that suffices.
 */
#include "platform/math/Vector3.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/math/Matrix3x3.h"

namespace corvane::platform {

namespace {

// Rotates v about the unit axis by angle radians (right-hand rule on the coordinates).
Vector3 RotateAboutAxis(const Vector3& v, const Vector3& axis, float angle) {
    // Rodrigues' formula: the part of v along the axis is kept, the rest turns. Turning (1, 0, 0)
    // about (0, 0, 1) by a quarter gives c = 0, s = 1 and the cross product (0, 1, 0), which is
    // the result. An axis that is not of unit length would also distort the length.
    float c = std::cos(angle);
    float s = std::sin(angle);
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Steps a number towards target without passing it: from 2 to 5 with maxDelta 1 gives 3, and from
// 5 to 2 with maxDelta 10 the step is cut to 3 and gives 2.
float ClampedMove(float current, float target, float maxDelta) {
    float delta = target - current;
    if (delta > 0.0f) {
        return current + Mathf::Min(delta, maxDelta);
    }
    return current - Mathf::Min(-delta, maxDelta);
}

}  // namespace

float& Vector3::operator[](std::size_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::operator[](std::size_t index) const {
    return const_cast<Vector3&>(*this)[index];
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    return Normalize(*this);
}

void Vector3::Normalize() {
    *this = Normalize(*this);
}

Vector3 Vector3::positiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
}

Vector3 Vector3::negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
}

float Vector3::Magnitude(const Vector3& v) {
    return v.magnitude();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Normalize(const Vector3& value) {
    float mag = value.magnitude();
    // The member Normalize and normalized both come through here, so they share this threshold and
    // the zero result for shorter vectors.
    if (mag > kEpsilon) {
        return value / mag;
    }
    return zero();
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float aMag = a.magnitude();
    float bMag = b.magnitude();
    // A vector this short has no usable direction to rotate, so the components are blended in a
    // straight line.
    if (aMag < kEpsilon || bMag < kEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    float lerpedMagnitude = Mathf::LerpUnclamped(aMag, bMag, t);
    float dot = Dot(a, b) / (aMag * bMag);
    // Within about a quarter of a degree the cross product is too short to give a good axis, and
    // the straight line is almost the arc. Rounding can also push dot above 1, where acos would
    // return NaN.
    if (dot > 1.0f - kEpsilon) {
        return LerpUnclamped(a, b, t);
    }
    Vector3 aNorm = a / aMag;
    // The angle is taken as PI instead of acos(dot), since rounding may leave dot slightly below
    // -1.
    if (dot < -1.0f + kEpsilon) {
        // Opposite vectors: any perpendicular axis is as good as another.
        return RotateAboutAxis(aNorm, OrthoNormalVector(aNorm), Mathf::PI * t) * lerpedMagnitude;
    }
    Vector3 axis = Normalize(Cross(a, b));
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5, the length is 2 and the turn 45 degrees about z,
    // giving about (1.414, 1.414, 0).
    return RotateAboutAxis(aNorm, axis, std::acos(dot) * t) * lerpedMagnitude;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    float toX = target.x - current.x;
    float toY = target.y - current.y;
    float toZ = target.z - current.z;
    float sqDist = toX * toX + toY * toY + toZ * toZ;
    // Landing exactly on the target ends the motion without rounding residue: from 0 to 10 along z
    // in steps of 3 the calls give 3, 6, 9 and then 10. A negative step skips this test and moves
    // away.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    float dist = std::sqrt(sqDist);
    return {current.x + toX / dist * maxDistanceDelta, current.y + toY / dist * maxDistanceDelta,
            current.z + toZ / dist * maxDistanceDelta};
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentMag = current.magnitude();
    float targetMag = target.magnitude();
    if (currentMag > kEpsilon && targetMag > kEpsilon) {
        Vector3 currentNorm = current / currentMag;
        Vector3 targetNorm = target / targetMag;
        float dot = Dot(currentNorm, targetNorm);
        // The directions already agree, so only the length is left to change, and a straight move
        // does that.
        if (dot > 1.0f - kEpsilon) {
            return MoveTowards(current, target, maxMagnitudeDelta);
        }
        float newMag = ClampedMove(currentMag, targetMag, maxMagnitudeDelta);
        if (dot < -1.0f + kEpsilon) {
            return RotateAboutAxis(currentNorm, OrthoNormalVector(currentNorm), maxRadiansDelta) * newMag;
        }
        float angle = std::acos(dot);
        Vector3 axis = Normalize(Cross(currentNorm, targetNorm));
        // Capping at the remaining angle stops the turn on the target direction: at 90 degrees
        // apart, a limit of 0.5 turns 0.5 radians, while a limit of 2 turns about 1.571.
        return RotateAboutAxis(currentNorm, axis, Mathf::Min(maxRadiansDelta, angle)) * newMag;
    }
    return MoveTowards(current, target, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative; it can reach at most about 20000.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e to the power -x without calling exp: x = 0.1 gives about 0.9049, against a
    // true 0.9048.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float changeX = current.x - target.x;
    float changeY = current.y - target.y;
    float changeZ = current.z - target.z;
    // target is overwritten below, and the overshoot test at the end needs the caller's value.
    Vector3 originalTo = target;

    // Limits speed by limiting the distance the spring sees: maxSpeed 10 with smoothTime 0.5
    // allows 5 units. An infinite maxSpeed makes the test below false and leaves the distance
    // alone.
    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqrMag = changeX * changeX + changeY * changeY + changeZ * changeZ;
    if (sqrMag > maxChangeSq) {
        float mag = std::sqrt(sqrMag);
        changeX = changeX / mag * maxChange;
        changeY = changeY / mag * maxChange;
        changeZ = changeZ / mag * maxChange;
    }

    // Moves the working target to the shortened distance; if nothing was shortened, it is the
    // original one up to rounding.
    target.x = current.x - changeX;
    target.y = current.y - changeY;
    target.z = current.z - changeZ;

    // Must be computed before the velocity is overwritten, because both the new velocity and the
    // output are built from the old one. With deltaTime 0 these terms are zero and exp is 1, so
    // position and velocity stay as they were.
    float tempX = (currentVelocity.x + omega * changeX) * deltaTime;
    float tempY = (currentVelocity.y + omega * changeY) * deltaTime;
    float tempZ = (currentVelocity.z + omega * changeZ) * deltaTime;

    currentVelocity.x = (currentVelocity.x - omega * tempX) * exp;
    currentVelocity.y = (currentVelocity.y - omega * tempY) * exp;
    currentVelocity.z = (currentVelocity.z - omega * tempZ) * exp;

    Vector3 output{target.x + (changeX + tempX) * exp, target.y + (changeY + tempY) * exp,
                   target.z + (changeZ + tempZ) * exp};

    // The dot product of the way to the target and the way from target to output is positive once
    // the output lies beyond. On one axis, from 0 to 10 with output 10.5, it is 10 * 0.5 = 5.
    float origMinusCurrentX = originalTo.x - current.x;
    float origMinusCurrentY = originalTo.y - current.y;
    float origMinusCurrentZ = originalTo.z - current.z;
    float outMinusOrigX = output.x - originalTo.x;
    float outMinusOrigY = output.y - originalTo.y;
    float outMinusOrigZ = output.z - originalTo.z;
    if (origMinusCurrentX * outMinusOrigX + origMinusCurrentY * outMinusOrigY + origMinusCurrentZ * outMinusOrigZ >
        0.0f) {
        // Passed the target: stop on it.
        output = originalTo;
        // Leftover velocity would carry the next call away from the target.
        currentVelocity = zero();
    }
    return output;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        float mag = std::sqrt(sqrMag);
        return {vector.x / mag * maxLength, vector.y / mag * maxLength, vector.z / mag * maxLength};
    }
    return vector;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) {
        return zero();
    }
    float dot = Dot(vector, onNormal);
    // Dividing by the squared length means onNormal need not be normalised: (2, 3, 0) onto (0, 2,
    // 0) has dot 6 and sqrMag 4, giving (0, 3, 0).
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) {
        // Without a plane direction there is nothing to remove, so the vector is returned whole,
        // where Project returns zero.
        return vector;
    }
    float dot = Dot(vector, planeNormal);
    return {vector.x - planeNormal.x * dot / sqrMag, vector.y - planeNormal.y * dot / sqrMag,
            vector.z - planeNormal.z * dot / sqrMag};
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Mirrors properly just for a unit normal: (0, -1, 0) against (0, 2, 0) would give (0, 7, 0)
    // instead of (0, 1, 0).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) {
        return 0.0f;
    }
    // Rounding can take the quotient a little outside -1 to 1, where the arc cosine is undefined.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float unsignedAngle = Angle(from, to);
    float crossX = from.y * to.z - from.z * to.y;
    float crossY = from.z * to.x - from.x * to.z;
    float crossZ = from.x * to.y - from.y * to.x;
    // Only the sign of this product is used, so axis need not be of unit length. From (1, 0, 0) to
    // (0, 0, 1) about (0, 1, 0) it is -1, giving -90.
    float sign = Mathf::Sign(axis.x * crossX + axis.y * crossY + axis.z * crossZ);
    return unsignedAngle * sign;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    float mag = normal.magnitude();
    if (mag > kEpsilon) {
        normal /= mag;
    } else {
        normal = right();
    }
    // normal must already be of unit length here, or the wrong amount is removed. Normal (0, 2, 0)
    // and tangent (1, 1, 0) become (0, 1, 0) and (1, 0, 0).
    tangent -= normal * Dot(normal, tangent);
    mag = tangent.magnitude();
    // Almost nothing is left when tangent was zero or parallel to normal, so a substitute is taken
    // from normal alone.
    if (mag < kEpsilon) {
        tangent = OrthoNormalVector(normal);
    } else {
        tangent /= mag;
    }
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    float dotTangent = Dot(tangent, binormal);
    float dotNormal = Dot(normal, binormal);
    binormal -= normal * dotNormal + tangent * dotTangent;
    float mag = binormal.magnitude();
    if (mag < kEpsilon) {
        // Already of unit length, as normal and tangent are perpendicular unit vectors by now.
        binormal = Cross(normal, tangent);
    } else {
        binormal /= mag;
    }
}

}  // namespace corvane::platform
