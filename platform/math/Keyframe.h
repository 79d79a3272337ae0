#pragma once

namespace corvane::platform {

// One key of an AnimationCurve. Tangents are slopes (value per unit time); an infinite tangent makes the curve hold
// the previous key's value up to the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
};

constexpr bool operator==(const Keyframe& lhs, const Keyframe& rhs) {
    return lhs.time == rhs.time && lhs.value == rhs.value && lhs.inTangent == rhs.inTangent &&
           lhs.outTangent == rhs.outTangent;
}

}  // namespace corvane::platform
