/*
 * Converts rotations between quaternions, Euler angles, angle and axis, and direction pairs, and
 * interpolates between them. Reading Euler angles and building a look rotation both pass through
 * Matrix3x3, while the other builders work from half angles or from dot and cross products. The
 * interpolators share one chain: the clamped forms limit t and call the unclamped ones, and Slerp
 * hands close rotations to the linear form, which ends in Normalize. Inputs are expected to be
 * unit quaternions.
 */
#include "platform/math/Quaternion.h"

#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/math/Matrix3x3.h"

namespace corvane::platform {

namespace {

// Shifts each angle by at most one turn. The limits are about -0.0057 and 359.9943 degrees, so -90
// becomes 270, -0.001 stays, and 359.999 becomes about -0.001.
Vector3 MakePositiveDegrees(Vector3 euler) {
    constexpr float kNegativeFlip = -0.0001f * Mathf::Rad2Deg;
    constexpr float kPositiveFlip = 360.0f + kNegativeFlip;
    for (std::size_t i = 0; i < 3; ++i) {
        if (euler[i] < kNegativeFlip) {
            euler[i] += 360.0f;
        } else if (euler[i] > kPositiveFlip) {
            euler[i] -= 360.0f;
        }
    }
    return euler;
}

}  // namespace

float& Quaternion::operator[](std::size_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Invalid Quaternion index!");
    }
}

float Quaternion::operator[](std::size_t index) const {
    // The cast selects the non-const overload, which holds the switch; without it this operator
    // would call itself. The value is only read.
    return const_cast<Quaternion&>(*this)[index];
}

Vector3 Quaternion::eulerAngles() const {
    return MakePositiveDegrees(Matrix3x3::FromQuaternion(*this).ToEulerRadians() * Mathf::Rad2Deg);
}

void Quaternion::SetEulerAngles(const Vector3& euler) {
    *this = Euler(euler);
}

Quaternion Quaternion::normalized() const {
    return Normalize(*this);
}

void Quaternion::Normalize() {
    *this = Normalize(*this);
}

void Quaternion::SetFromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    *this = FromToRotation(fromDirection, toDirection);
}

void Quaternion::SetLookRotation(const Vector3& view, const Vector3& up) {
    *this = LookRotation(view, up);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    // Rounding can push w slightly past 1, where acos would return NaN.
    float cosHalf = Mathf::Clamp(w, -1.0f, 1.0f);
    float radians = 2.0f * std::acos(cosHalf);
    float sinHalfSq = 1.0f - cosHalf * cosHalf;
    // Set before the early return, so angle is valid on both paths; w = -1 reports 360 degrees
    // with the infinite axis.
    angle = radians * Mathf::Rad2Deg;
    if (std::fabs(radians) <= 0.000001f || sinHalfSq <= 0.0f) {
        // No rotation (also a full turn): no axis is defined.
        axis = Vector3::positiveInfinity();
        return;
    }
    float div = 1.0f / std::sqrt(sinHalfSq);
    axis = {x * div, y * div, z * div};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    float halfX = x * Mathf::Deg2Rad * 0.5f;
    float halfY = y * Mathf::Deg2Rad * 0.5f;
    float halfZ = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(halfX), 0.0f, 0.0f, std::cos(halfX)};
    Quaternion qy{0.0f, std::sin(halfY), 0.0f, std::cos(halfY)};
    Quaternion qz{0.0f, 0.0f, std::sin(halfZ), std::cos(halfZ)};
    // The right-hand factor acts first, which gives the order z, x, y.
    return (qy * qx) * qz;
}

Quaternion Quaternion::Euler(const Vector3& euler) {
    return Euler(euler.x, euler.y, euler.z);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    float mag = axis.magnitude();
    // Written as a negation so that a NaN length also ends in the identity.
    if (!(mag > 0.000001f)) {
        return identity();
    }
    float halfAngle = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(halfAngle) / mag;
    return {s * axis.x, s * axis.y, s * axis.z, std::cos(halfAngle)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    float mag = forward.magnitude();
    if (mag < Vector3::kEpsilon) {
        return identity();
    }
    Vector3 zAxis = forward / mag;
    // The order of both cross products fixes the handedness: +y cross +z gives +x, and +z cross +x
    // gives +y. yAxis needs no normalising because its factors are perpendicular unit vectors.
    Vector3 xAxis = Vector3::Cross(upwards, zAxis);
    mag = xAxis.magnitude();
    if (mag < Vector3::kEpsilon) {
        return FromToRotation(Vector3::forward(), zAxis);
    }
    xAxis /= mag;
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return Matrix3x3::FromColumns(xAxis, yAxis, zAxis).ToQuaternion();
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    float fromMag = fromDirection.magnitude();
    float toMag = toDirection.magnitude();
    if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) {
        return identity();
    }
    Vector3 from = fromDirection / fromMag;
    Vector3 to = toDirection / toMag;
    float dot = Vector3::Dot(from, to);
    if (dot >= 1.0f - kEpsilon) {
        return identity();
    }
    // Here cross and 1 + dot both approach zero, so the general formula below would lose the axis.
    if (dot <= -1.0f + kEpsilon) {
        // Half a turn about any axis perpendicular to from.
        Vector3 axis = OrthoNormalVector(from);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The half-way quaternion: axis from x to, cos and sin of half the angle after normalising.
    Vector3 cross = Vector3::Cross(from, to);
    // For directions 90 degrees apart the cross product has length 1 and w is 1; normalising gives
    // 0.7071 for both, the sine and cosine of 45 degrees.
    return Normalize({cross.x, cross.y, cross.z, 1.0f + dot});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as the same rotation, and the limit of 1 keeps acos
    // in range. A dot of 0.7071 gives 2 * 45 = 90 degrees.
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float dot = Dot(a, b);
    Quaternion target = b;
    // Negating b keeps its rotation but selects the shorter arc. The dot of a and target is then
    // not negative, so LerpUnclamped does not flip it again.
    if (dot < 0.0f) {
        dot = -dot;
        target = {-b.x, -b.y, -b.z, -b.w};
    }
    if (dot < 0.95f) {
        float angle = std::acos(dot);
        // The bound of 0.95 above keeps the sine well away from zero. With dot = 0 and t = 0.5
        // both weights are sin(45) / sin(90) = 0.7071.
        float invSin = 1.0f / std::sin(angle);
        float sinT = std::sin(angle * t);
        float sinOneMinusT = std::sin(angle * (1.0f - t));
        return {(a.x * sinOneMinusT + target.x * sinT) * invSin, (a.y * sinOneMinusT + target.y * sinT) * invSin,
                (a.z * sinOneMinusT + target.z * sinT) * invSin, (a.w * sinOneMinusT + target.w * sinT) * invSin};
    }
    // Close rotations: a normalised lerp is as accurate and stays stable.
    return LerpUnclamped(a, target, t);
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion r;
    if (Dot(a, b) < 0.0f) {
        r = {a.x + t * (-b.x - a.x), a.y + t * (-b.y - a.y), a.z + t * (-b.z - a.z), a.w + t * (-b.w - a.w)};
    } else {
        r = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
    }
    return Normalize(r);
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle returns exactly 0 for nearly equal rotations, so this test guards the division below.
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees between them and a limit of 30, t is 1/3. Only the upper end is capped, so a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) {
        return identity();
    }
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace corvane::platform
