/*
 * Keeps the size and sampling settings that texture classes share. Filter and wrap mode can be
 * changed by callers, while the size can be changed only by derived classes.
 */
#pragma once

#include <string>

#include "platform/core/Object.h"

namespace corvane::platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

// Base of texture assets: size and sampling settings.
class Texture : public Object {
public:
    Texture() = default;
    Texture(std::string name, int width, int height) : Object(std::move(name)), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

protected:
    // Only records the numbers; a derived class that holds pixels must keep its storage in step,
    // as Texture2D computes level sizes from them.
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

}  // namespace corvane::platform
