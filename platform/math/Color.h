/*
 * Defines a float colour for arithmetic and a compact byte colour, with implicit conversions
 * between them. Float arithmetic runs on all four channels, alpha included, and does not clamp, so
 * results may leave [0, 1] until a conversion to Color32 clamps them. Float colours compare with a
 * tolerance through Vector4, byte colours exactly.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/math/Vector4.h"

namespace corvane::platform {

// The engine's linear RGBA colour, components nominally in [0, 1]. Converts to and from Vector4 both ways, as the
// engine's implicit conversions do.
struct Color {
    float r;
    float g;
    float b;
    float a;

    // Fully transparent black, the same value as clear(), whereas the three-channel constructor
    // below makes an opaque colour.
    constexpr Color() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    constexpr Color(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    constexpr Color(float r, float g, float b) : r(r), g(g), b(b), a(1.0f) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT(google-explicit-constructor)
    constexpr operator Vector4() const { return {r, g, b, a}; }            // NOLINT(google-explicit-constructor)

    // Index 0..3 for r, g, b, a; any other index throws std::out_of_range.
    float& operator[](std::size_t index);
    float operator[](std::size_t index) const;

    // The weights add up to 1, so white gives 1 and pure green 0.587. Alpha plays no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Looks at r, g and b only. The result can exceed 1 for colours brighter than white.
    constexpr float maxColorComponent() const {
        float m = r > g ? r : g;
        return m > b ? m : b;
    }

    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Not pure (1, 1, 0): as a Color32 it becomes 255, 235, 4, 255, so don't expect it to equal a
    // hand-written full yellow.
    static constexpr Color yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // t clamped to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // A t outside [0, 1] extrapolates: a channel going from 0 to 1 reaches 1.5 at t = 1.5.
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// Alpha is added too, so the sum of two opaque colours has alpha 2.
constexpr Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
constexpr Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
// Channel by channel, as for a tint: white leaves the other colour unchanged, and clear() zeroes
// it, alpha included.
constexpr Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Scales alpha as well: an opaque colour times 0.5 becomes half transparent.
constexpr Color operator*(const Color& a, float d) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
constexpr Color operator*(float d, const Color& a) {
    return {a.r * d, a.g * d, a.b * d, a.a * d};
}
// There is no check for zero: floating-point division then gives infinities, or NaN for channels
// that are 0.
constexpr Color operator/(const Color& a, float d) {
    return {a.r / d, a.g / d, a.b / d, a.a / d};
}
// With Vector4's tolerance, as the engine compares colours.
constexpr bool operator==(const Color& lhs, const Color& rhs) {
    return Vector4(lhs) == Vector4(rhs);
}
constexpr bool operator!=(const Color& lhs, const Color& rhs) {
    return !(lhs == rhs);
}

// 8 bits per channel. From a Color each channel is clamped to [0, 1] and rounded (half to even) to 0..255.
struct Color32 {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    constexpr Color32() : r(0), g(0), b(0), a(0) {}
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(const Color& c);            // NOLINT(google-explicit-constructor)
    // Dividing by 255 maps 0 to 0 and 255 to 1. Converting back returns the same bytes, since
    // rounding absorbs the small float error.
    constexpr operator Color() const {  // NOLINT(google-explicit-constructor)
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }

    // t clamped to [0, 1]; channels truncate towards zero.
    static Color32 Lerp(const Color32& a, const Color32& b, float t);
    // Extrapolated channels saturate instead of wrapping: 200 to 250 at t = 2 computes 300 and
    // stores 255.
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);
};

// Exact comparison, with no tolerance: a difference of one step in one channel makes the colours
// unequal.
constexpr bool operator==(const Color32& lhs, const Color32& rhs) {
    return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b && lhs.a == rhs.a;
}

}  // namespace corvane::platform
