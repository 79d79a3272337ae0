#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/jobs/JobSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

class RenderTextureTest : public testing::EngineFixture {};

TEST_F(RenderTextureTest, MipChainHalvesDownToOnePixel) {
    auto texture = Texture2D::Create(8, 2);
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
        pixels[i] = i < 16 ? Color32(static_cast<std::uint8_t>((i / 4) * 40), 0, 0, 255) : Color32(9, 9, 9, 9);
    }).Complete();
    EXPECT_EQ(texture->GetPixel32(0, 3), Color32(120, 0, 0, 255));
    texture->Apply(true, false);
    // Level 1 averages rows 0-1 (0, 40) and rows 2-3 (80, 120); level 2 averages everything.
    EXPECT_EQ(texture->GetPixel32(1, 0, 1), Color32(20, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(0, 1, 1), Color32(100, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(0, 0, 2), Color32(60, 0, 0, 255));
    EXPECT_EQ(pixels[20], Color32(60, 0, 0, 255));
    EXPECT_EQ(texture->applyCount(), 1);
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
    EXPECT_EQ(texture->GetPixel32(3, 1).r, 4);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture->GetPixel32(3, -5).r, 2);
    EXPECT_THROW(texture->SetPixels32({Color32()}), ArgumentError);
    EXPECT_THROW(texture->GetPixels32(1), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace corvane::platform
