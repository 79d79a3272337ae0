#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace corvane::platform {

enum class TextureFormat { RGBA32 = 4 };

// A texture with its pixels in memory: RGBA32, with an optional mip chain stored level 0 first, each level
// half the size of the one before (at least 1 x 1). Raw views of that memory can be handed to jobs; Apply
// rebuilds the smaller levels from level 0 by averaging 2 x 2 blocks and can make the texture unreadable,
// which ends the views.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
              bool linear = false);
    ~Texture2D() override;
    Texture2D(const Texture2D& other);

    static Ref<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32,
                                 bool mipChain = true, bool linear = false);

    TextureFormat format() const { return format_; }
    int mipmapCount() const { return mipmapCount_; }
    bool isReadable() const { return readable_; }
    bool linear() const { return linear_; }
    int MipWidth(int mip) const;
    int MipHeight(int mip) const;

    Color32 GetPixel32(int x, int y, int mip = 0) const;
    Color GetPixel(int x, int y, int mip = 0) const { return GetPixel32(x, y, mip); }
    void SetPixel(int x, int y, const Color& color, int mip = 0);
    std::vector<Color32> GetPixels32(int mip = 0) const;
    void SetPixels32(const std::vector<Color32>& pixels, int mip = 0);

    // All levels' bytes, level 0 first, seen as elements of T (the byte size must divide by sizeof(T)).
    template <class T>
    NativeArray<T> GetRawTextureData() {
        CheckReadable();
        return NativeArray<T>::Alias(view_, Count<T>(pixels_->size()));
    }
    // One level seen as elements of T.
    template <class T>
    NativeArray<T> GetPixelData(int mip) {
        CheckReadable();
        const std::size_t offset = MipOffset(mip);
        return GetRawTextureData<std::uint8_t>()
            .GetSubArray(static_cast<int>(offset), MipWidth(mip) * MipHeight(mip) * kBytesPerPixel)
            .template Reinterpret<T>();
    }

    // Uploads the pixels (counted for tests and the host).
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const { return applyCount_; }

private:
    static constexpr int kBytesPerPixel = 4;

    template <class T>
    static int Count(std::size_t bytes) {
        static_assert(std::is_trivially_copyable_v<T>, "texture views hold plain data");
        if (bytes % sizeof(T) != 0) {
            throw InvalidOperationError("The texture's data size is not a multiple of the view's element size");
        }
        return static_cast<int>(bytes / sizeof(T));
    }
    void CheckReadable() const;
    std::size_t MipOffset(int mip) const;
    std::size_t PixelOffset(int x, int y, int mip) const;
    void Allocate();

    TextureFormat format_;
    int mipmapCount_;
    bool linear_;
    bool readable_ = true;
    int applyCount_ = 0;
    std::shared_ptr<std::vector<std::uint8_t>> pixels_;
    std::shared_ptr<detail::NativeBuffer> view_;
};

}  // namespace corvane::platform
