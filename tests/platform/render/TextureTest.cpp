/*
 * Checks the pixel storage of a texture and the chain of smaller levels built from it. Raw views
 * and pixel getters reach the same memory, so a write through a view shows in the getters at once;
 * the smaller levels follow when Apply is asked to rebuild them. Giving up readability in Apply
 * ends the views and makes later reads throw.
 */
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/core/Errors.h"
#include "platform/jobs/JobSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

class RenderTextureTest : public testing::EngineFixture {};

TEST_F(RenderTextureTest, MipChainHalvesDownToOnePixel) {
    auto texture = Texture2D::Create(8, 2);
    // Each side halves but stops at 1, and the chain runs until both have: 8x2, 4x1, 2x1, 1x1.
    EXPECT_EQ(texture->mipmapCount(), 4);
    EXPECT_EQ(texture->MipWidth(3), 1);
    EXPECT_EQ(texture->MipHeight(3), 1);
    // 8x2 + 4x1 + 2x1 + 1x1 pixels of 4 bytes.
    EXPECT_EQ(texture->GetRawTextureData<std::uint8_t>().Length(), (16 + 4 + 2 + 1) * 4);
    EXPECT_EQ(Texture2D::Create(8, 2, TextureFormat::RGBA32, false)->mipmapCount(), 1);
    EXPECT_THROW(Texture2D::Create(0, 4), ArgumentError);
}

TEST_F(RenderTextureTest, RawViewCoversEveryLevelAndApplyRebuildsMips) {
    auto texture = Texture2D::Create(4, 4);
    auto pixels = texture->GetRawTextureData<Color32>();
    ASSERT_EQ(pixels.Length(), 16 + 4 + 1);
    // A job fills level 0 with a vertical gradient and writes junk into the smaller levels.
    ScheduleParallelFor(pixels.Length(), 4, [pixels](int i) {
        // i / 4 is the row, giving reds of 0, 40, 80 and 120. The 9s past element 15 make it
        // visible that Apply overwrites the smaller levels and does not merely leave them.
        pixels[i] = i < 16 ? Color32(static_cast<std::uint8_t>((i / 4) * 40), 0, 0, 255) : Color32(9, 9, 9, 9);
    }).Complete();
    EXPECT_EQ(texture->GetPixel32(0, 3), Color32(120, 0, 0, 255));
    texture->Apply(true, false);
    // Level 1 averages rows 0-1 (0, 40) and rows 2-3 (80, 120); level 2 averages everything.
    EXPECT_EQ(texture->GetPixel32(1, 0, 1), Color32(20, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(0, 1, 1), Color32(100, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(0, 0, 2), Color32(60, 0, 0, 255));
    // Element 20 is the last level, after 16 + 4 pixels. The view taken before Apply is still
    // live, because the false argument keeps the texture readable.
    EXPECT_EQ(pixels[20], Color32(60, 0, 0, 255));
    EXPECT_EQ(texture->applyCount(), 1);
}

// Each mip texel is the rounded mean of its 2 x 2 block above, the block's coordinates clamped to that level:
// checked against that rule directly, on shapes with odd sides and sides that reach one texel early.
TEST_F(RenderTextureTest, ApplyAveragesEachBlockOfTheLevelAboveOnAnyShape) {
    for (const auto& [width, height] : {std::pair{5, 3}, {8, 2}, {1, 7}, {6, 6}, {64, 16}}) {
        auto texture = Texture2D::Create(width, height);
        auto bytes = texture->GetRawTextureData<std::uint8_t>();
        for (int i = 0; i < bytes.Length(); ++i) {
            // The remainder stays below 251 and so fits a byte, while the uneven pattern gives
            // neighbours different values. The smaller levels get it too, and Apply has to replace
            // it.
            bytes[i] = static_cast<std::uint8_t>((i * 37 + i / 7) % 251);
        }
        texture->Apply(true, false);
        for (int mip = 1; mip < texture->mipmapCount(); ++mip) {
            const int sourceWidth = texture->MipWidth(mip - 1);
            const int sourceHeight = texture->MipHeight(mip - 1);
            for (int y = 0; y < texture->MipHeight(mip); ++y) {
                for (int x = 0; x < texture->MipWidth(mip); ++x) {
                    // Clamping matters once a side has reached 1: in 8x2, level 2 reads a 4x1
                    // source, so y0 and y1 are both 0 and the single row counts twice.
                    const int x0 = std::min(2 * x, sourceWidth - 1);
                    const int x1 = std::min(2 * x + 1, sourceWidth - 1);
                    const int y0 = std::min(2 * y, sourceHeight - 1);
                    const int y1 = std::min(2 * y + 1, sourceHeight - 1);
                    const Color32 a = texture->GetPixel32(x0, y0, mip - 1);
                    const Color32 b = texture->GetPixel32(x1, y0, mip - 1);
                    const Color32 c = texture->GetPixel32(x0, y1, mip - 1);
                    const Color32 d = texture->GetPixel32(x1, y1, mip - 1);
                    // Adding 2 before dividing by 4 rounds to nearest with halves going up: a sum
                    // of 2 gives 1, a sum of 1 gives 0.
                    const auto mean = [](int p, int q, int r, int s) { return (p + q + r + s + 2) / 4; };
                    const Color32 got = texture->GetPixel32(x, y, mip);
                    ASSERT_EQ(got.r, mean(a.r, b.r, c.r, d.r)) << width << "x" << height << " mip " << mip;
                    ASSERT_EQ(got.g, mean(a.g, b.g, c.g, d.g)) << width << "x" << height << " mip " << mip;
                    ASSERT_EQ(got.b, mean(a.b, b.b, c.b, d.b)) << width << "x" << height << " mip " << mip;
                    ASSERT_EQ(got.a, mean(a.a, b.a, c.a, d.a)) << width << "x" << height << " mip " << mip;
                }
            }
        }
    }
}

TEST_F(RenderTextureTest, ApplyWithoutMipsKeepsThemAndUnreadableEndsViews) {
    auto texture = Texture2D::Create(2, 2);
    auto mip1 = texture->GetPixelData<Color32>(1);
    mip1[0] = Color32(1, 2, 3, 4);
    texture->SetPixel(0, 0, Color::white());
    texture->Apply(false, true);
    EXPECT_FALSE(texture->isReadable());
    EXPECT_FALSE(mip1.IsCreated());
    EXPECT_THROW(texture->GetPixel32(0, 0, 1), InvalidOperationError);
    EXPECT_THROW(texture->GetRawTextureData<Color32>(), InvalidOperationError);
}

TEST_F(RenderTextureTest, PixelAccessWrapsOrClampsAndChecksCounts) {
    auto texture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    texture->SetPixels32({Color32(1, 0, 0, 0), Color32(2, 0, 0, 0), Color32(3, 0, 0, 0), Color32(4, 0, 0, 0)});
    // Colours fill row by row, so (1, 0) is 2 and (1, 1) is 4. The default wrap takes x = 3 to 1;
    // clamping below also takes x = 3 to 1, and y = -5 to 0.
    EXPECT_EQ(texture->GetPixel32(3, 1).r, 4);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetPixel32(3, -5).r, 2);
    EXPECT_THROW(texture->SetPixels32({Color32()}), ArgumentError);
    EXPECT_THROW(texture->GetPixels32(1), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace corvane::platform
