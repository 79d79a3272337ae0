/*
 * Checks float colours, byte colours and the conversions between them. Float arithmetic lets
 * channels leave 0..1, alpha included; clamping happens on conversion to bytes, and Lerp clamps
 * its parameter.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::platform {
namespace {

TEST(ColorTest, LerpClampsAndOperatorsWorkPerChannel) {
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
    EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 0.5f), Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::LerpUnclamped(Color::black(), Color::white(), -1.0f), Color(-1.0f, -1.0f, -1.0f, 1.0f));
    EXPECT_EQ(Color::red() + Color::green(), Color(1.0f, 1.0f, 0.0f, 2.0f));
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1.0f, 0.0f), Color(0.5f, 0.25f, 1.0f, 0.0f));
    // Division halves alpha too, so gray has to lose 0.5 alpha to match.
    EXPECT_EQ(Color::white() / 2.0f, Color::gray() - Color(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f, 1.0f) == Color(0.5f, 0.5f, 0.500004f, 1.0f));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
}

TEST(ColorTest, Color32RoundsAndClampsChannels) {
    Color32 bytes = Color(0.5f, 1.2f, -0.1f, 0.2f);
    // 0.5 * 255 = 127.5 rounds up to 128, 1.2 and -0.1 clamp to 255 and 0, and 0.2 * 255 is 51.
    EXPECT_EQ(bytes, Color32(128, 255, 0, 51));
    Color32 fromNan = Color(std::nanf(""), 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(fromNan.r, 0);

    Color back = Color32(255, 0, 51, 128);
    EXPECT_EQ(back, Color(1.0f, 0.0f, 0.2f, 128.0f / 255.0f));

    // Byte interpolation drops the fraction: 127.5 becomes 127 here, where conversion from Color
    // gives 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 3.0f), Color32(255, 255, 255, 255));
    // 200 + 55 * 3 = 365 must stop at 255; plain byte arithmetic would wrap it to 109.
    EXPECT_EQ(Color32::LerpUnclamped({200, 0, 0, 0}, {255, 0, 0, 0}, 3.0f).r, 255);
}

}  // namespace
}  // namespace corvane::platform
