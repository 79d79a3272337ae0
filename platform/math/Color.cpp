/*
 * Supplies index access, clamped blending and byte conversion for the float and 8-bit colours.
 * Float channels are rounded to bytes while byte blends truncate, and both paths end in
 * SaturateToByte, so the final cast stays in range.
 */
#include "platform/math/Color.h"

#include <stdexcept>

#include "platform/math/Mathf.h"

namespace corvane::platform {

namespace {

// Truncates a value in [0, 255]; out-of-range values saturate and NaN gives 0, so the conversion is always defined.
std::uint8_t SaturateToByte(float value) {
    // The negated test also catches NaN, for which every ordered comparison is false.
    if (!(value > 0.0f)) {
        return 0;
    }
    return static_cast<std::uint8_t>(Mathf::Min(value, 255.0f));
}

// A channel of 0.5 becomes 127.5, which rounds to the even 128.
std::uint8_t ToByte(float channel) {
    return SaturateToByte(Mathf::Round(Mathf::Clamp01(channel) * 255.0f));
}

// Byte channels interpolate in float and truncate.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // b - a is computed as int, so a falling channel gives a negative step. From 10 to 13 at 0.5
    // the sum is 11.5, stored as 11.
    return SaturateToByte(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

}  // namespace

float& Color::operator[](std::size_t index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Invalid Color index!");
    }
}

float Color::operator[](std::size_t index) const {
    // Shares the switch and its range check with the other overload; casting away const is
    // harmless here because the element is only read.
    return const_cast<Color&>(*this)[index];
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

}  // namespace corvane::platform
