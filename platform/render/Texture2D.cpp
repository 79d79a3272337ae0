/*
 * Stores an RGBA texture and its mip levels in one byte vector and gives access to single pixels,
 * whole levels and raw views. Level sizes are computed from the base size, and offsets by adding
 * up the levels before, so size and level count must be set before memory is allocated. Pixel
 * writes touch one level; Apply then rebuilds the smaller ones. Once Apply has made the texture
 * unreadable, pixel access and further Apply calls throw.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {
// Counts the halvings of the longer side down to 1: 256 has a bit width of 9, so 9 levels; 5 gives
// 3 levels, of 5, 2 and 1.
int MipCount(int width, int height) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(width, height))));
}

// One mip level (width x height) from the level above: each texel is the rounded mean of its 2 x 2 source block,
// whose coordinates clamp to the source, so a level one texel wide (or high) averages only along the other axis.
// Columns are clamped only past the last whole pair, so the bulk of each row runs without a test per texel.
void Downsample(const std::uint8_t* source, int sourceWidth, int sourceHeight, std::uint8_t* target, int width,
                int height) {
    constexpr int kChannels = 4;
    const auto at = [](int x, int y, int rowWidth) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(rowWidth) + static_cast<std::size_t>(x)) *
               kChannels;
    };
    // A source row of 5 texels has 2 pairs and its last column is left out. A row of 1 has none,
    // so the second loop reads that column twice.
    const int paired = std::min(width, sourceWidth / 2);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row0 = source + at(0, std::min(2 * y, sourceHeight - 1), sourceWidth);
        const std::uint8_t* row1 = source + at(0, std::min(2 * y + 1, sourceHeight - 1), sourceWidth);
        std::uint8_t* out = target + at(0, y, width);
        const auto mean = [&](int x, int x0, int x1) {
            for (int c = 0; c < kChannels; ++c) {
                const int sum = row0[x0 * kChannels + c] + row0[x1 * kChannels + c] + row1[x0 * kChannels + c] +
                                row1[x1 * kChannels + c];
                // Adding 2 before dividing by 4 rounds to nearest, halves upwards: a sum of 5
                // gives 1, a sum of 6 gives 2.
                out[x * kChannels + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        };
        for (int x = 0; x < paired; ++x) {
            mean(x, 2 * x, 2 * x + 1);
        }
        for (int x = paired; x < width; ++x) {
            mean(x, std::min(2 * x, sourceWidth - 1), std::min(2 * x + 1, sourceWidth - 1));
        }
    }
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture("", width, height), format_(format), mipmapCount_(1), linear_(linear) {
    // Both checks must come before Allocate, which turns the dimensions into a byte count.
    if (width <= 0 || height <= 0) {
        throw ArgumentError("Texture dimensions must be positive: " + std::to_string(width) + " x " +
                            std::to_string(height));
    }
    if (format != TextureFormat::RGBA32) {
        throw NotSupportedError("Only RGBA32 textures are supported");
    }
    mipmapCount_ = mipChain ? MipCount(width, height) : 1;
    Allocate();
}

Texture2D::Texture2D(const Texture2D& other)
    : Texture(other),
      format_(other.format_),
      mipmapCount_(other.mipmapCount_),
      linear_(other.linear_),
      readable_(other.readable_) {
    // The copy gets its own buffer and view. Both vectors have the same size, so the assignment
    // below needs no reallocation and the pointer held by view_ stays good. The apply count starts
    // again at 0.
    Allocate();
    if (other.pixels_) {
        *pixels_ = *other.pixels_;
    }
}

Texture2D::~Texture2D() {
    // Handed-out views share this buffer object and may outlive the texture, so they are ended
    // here.
    if (view_) {
        view_->Revoke();
    }
}

Ref<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, bool linear) {
    return Engine::Current().AdoptAsset(std::make_unique<Texture2D>(width, height, format, mipChain, linear));
}

void Texture2D::Allocate() {
    // A 4 x 4 texture with all its levels takes 64 + 16 + 4 = 84 bytes.
    std::size_t bytes = 0;
    for (int mip = 0; mip < mipmapCount_; ++mip) {
        bytes += static_cast<std::size_t>(MipWidth(mip)) * static_cast<std::size_t>(MipHeight(mip)) * kBytesPerPixel;
    }
    // Views of the old memory must end before pixels_ is replaced.
    if (view_) {
        view_->Revoke();
    }
    pixels_ = std::make_shared<std::vector<std::uint8_t>>(bytes);
    view_ = std::make_shared<detail::NativeBuffer>();
    view_->Attach(pixels_->data());
    // The view works on a raw pointer, so it also shares ownership of the vector behind it.
    view_->keepAlive = pixels_;
}

int Texture2D::MipWidth(int mip) const {
    // The shift can reach 0 on the shorter side, hence the minimum: 8 x 2 at level 2 is 2 x 1.
    return std::max(1, width() >> mip);
}

int Texture2D::MipHeight(int mip) const {
    return std::max(1, height() >> mip);
}

void Texture2D::CheckReadable() const {
    if (!readable_) {
        throw InvalidOperationError("Texture '" + name() +
                                    "' is not readable, the texture memory can not be accessed from scripts.");
    }
}

std::size_t Texture2D::MipOffset(int mip) const {
    if (mip < 0 || mip >= mipmapCount_) {
        throw ArgumentOutOfRangeError("mipLevel", "The mip level is out of range");
    }
    std::size_t offset = 0;
    // For a 4 x 4 texture, level 2 starts at 64 + 16 = 80.
    for (int level = 0; level < mip; ++level) {
        offset +=
            static_cast<std::size_t>(MipWidth(level)) * static_cast<std::size_t>(MipHeight(level)) * kBytesPerPixel;
    }
    return offset;
}

std::size_t Texture2D::PixelOffset(int x, int y, int mip) const {
    const std::size_t base = MipOffset(mip);
    // Coordinates wrap or clamp as the sampler would; reads outside never leave the level.
    const int w = MipWidth(mip);
    const int h = MipHeight(mip);
    if (wrapMode() == TextureWrapMode::Repeat) {
        // The C++ remainder keeps the sign of x, so w is added and the remainder taken again: with
        // w = 4, x = -1 becomes 3.
        x = ((x % w) + w) % w;
        y = ((y % h) + h) % h;
    } else {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
    }
    return base +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * kBytesPerPixel;
}

Color32 Texture2D::GetPixel32(int x, int y, int mip) const {
    CheckReadable();
    const std::uint8_t* p = pixels_->data() + PixelOffset(x, y, mip);
    return Color32(p[0], p[1], p[2], p[3]);
}

// Changes this level alone; the smaller levels keep their old content until Apply rebuilds them.
void Texture2D::SetPixel(int x, int y, const Color& color, int mip) {
    CheckReadable();
    const Color32 value(color);
    std::uint8_t* p = pixels_->data() + PixelOffset(x, y, mip);
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

std::vector<Color32> Texture2D::GetPixels32(int mip) const {
    CheckReadable();
    std::vector<Color32> result;
    const std::uint8_t* p = pixels_->data() + MipOffset(mip);
    const int count = MipWidth(mip) * MipHeight(mip);
    result.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i, p += kBytesPerPixel) {
        result.emplace_back(p[0], p[1], p[2], p[3]);
    }
    return result;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels, int mip) {
    CheckReadable();
    const auto count = static_cast<std::size_t>(MipWidth(mip)) * static_cast<std::size_t>(MipHeight(mip));
    // The count must match exactly, as the loop below writes every given pixel and would otherwise
    // run into the next level.
    if (pixels.size() != count) {
        throw ArgumentError("SetPixels32 called with invalid number of pixels in the array", "colors");
    }
    std::uint8_t* p = pixels_->data() + MipOffset(mip);
    for (const Color32& pixel : pixels) {
        *p++ = pixel.r;
        *p++ = pixel.g;
        *p++ = pixel.b;
        *p++ = pixel.a;
    }
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    CheckReadable();
    if (updateMipmaps) {
        // Goes upwards because each level is averaged from the one just before it, which must be
        // finished first.
        for (int mip = 1; mip < mipmapCount_; ++mip) {
            Downsample(pixels_->data() + MipOffset(mip - 1), MipWidth(mip - 1), MipHeight(mip - 1),
                       pixels_->data() + MipOffset(mip), MipWidth(mip), MipHeight(mip));
        }
    }
    ++applyCount_;
    if (makeNoLongerReadable) {
        // There is no way back: no method sets this to true again. The pixel memory itself stays
        // allocated.
        readable_ = false;
        view_->Revoke();
    }
}

}  // namespace corvane::platform
