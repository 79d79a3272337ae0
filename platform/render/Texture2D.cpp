#include "platform/render/Texture2D.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {
int MipCount(int width, int height) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(width, height))));
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture("", width, height), format_(format), mipmapCount_(1), linear_(linear) {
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
    Allocate();
    if (other.pixels_) {
        *pixels_ = *other.pixels_;
    }
}

Texture2D::~Texture2D() {
    if (view_) {
        view_->Revoke();
    }
}

Ref<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain, bool linear) {
    return Engine::Current().AdoptAsset(std::make_unique<Texture2D>(width, height, format, mipChain, linear));
}

void Texture2D::Allocate() {
    std::size_t bytes = 0;
    for (int mip = 0; mip < mipmapCount_; ++mip) {
        bytes += static_cast<std::size_t>(MipWidth(mip)) * static_cast<std::size_t>(MipHeight(mip)) * kBytesPerPixel;
    }
    if (view_) {
        view_->Revoke();
    }
    pixels_ = std::make_shared<std::vector<std::uint8_t>>(bytes);
    view_ = std::make_shared<detail::NativeBuffer>();
    view_->Attach(pixels_->data());
    view_->keepAlive = pixels_;
}

int Texture2D::MipWidth(int mip) const {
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
        for (int mip = 1; mip < mipmapCount_; ++mip) {
            const int w = MipWidth(mip);
            const int h = MipHeight(mip);
            const int sourceWidth = MipWidth(mip - 1);
            const int sourceHeight = MipHeight(mip - 1);
            const std::uint8_t* source = pixels_->data() + MipOffset(mip - 1);
            std::uint8_t* target = pixels_->data() + MipOffset(mip);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // A level one texel wide (or high) averages only along the other axis.
                    const int x0 = std::min(2 * x, sourceWidth - 1);
                    const int x1 = std::min(2 * x + 1, sourceWidth - 1);
                    const int y0 = std::min(2 * y, sourceHeight - 1);
                    const int y1 = std::min(2 * y + 1, sourceHeight - 1);
                    for (int c = 0; c < kBytesPerPixel; ++c) {
                        const auto at = [&](int sx, int sy) {
                            return static_cast<int>(source[(sy * sourceWidth + sx) * kBytesPerPixel + c]);
                        };
                        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                        target[(y * w + x) * kBytesPerPixel + c] = static_cast<std::uint8_t>((sum + 2) / 4);
                    }
                }
            }
        }
    }
    ++applyCount_;
    if (makeNoLongerReadable) {
        readable_ = false;
        view_->Revoke();
    }
}

}  // namespace corvane::platform
