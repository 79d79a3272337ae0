#pragma once

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvane::platform {

// How the kit interpolates a value type and adds a relative end to a start. The fraction may leave [0, 1]
// (back and elastic eases overshoot); 0 and 1 give the start and end values exactly.
template <class T>
struct TweenValue {
    static T Lerp(const T& from, const T& to, float t) {
        if (t == 0.0f) {
            return from;
        }
        if (t == 1.0f) {
            return to;
        }
        return from + (to - from) * t;
    }
    static T Add(const T& start, const T& offset) { return start + offset; }
};

// Whole numbers round half to even, as the engine's conversions do.
template <>
struct TweenValue<int> {
    static int Lerp(int from, int to, float t) {
        return Mathf::RoundToInt(static_cast<float>(from) + static_cast<float>(to - from) * t);
    }
    static int Add(int start, int offset) { return start + offset; }
};

// Rotations turn the shortest way (never more than half a turn).
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& from, const Quaternion& to, float t) {
        if (t == 0.0f) {
            return from;
        }
        if (t == 1.0f) {
            return to;
        }
        return Quaternion::SlerpUnclamped(from, to, t);
    }
    static Quaternion Add(const Quaternion& start, const Quaternion& offset) { return start * offset; }
};

template <class T>
concept TweenableValue = requires(const T& a, float t) {
    {TweenValue<T>::Lerp(a, a, t)};
    {TweenValue<T>::Add(a, a)};
};

}  // namespace corvane::platform
