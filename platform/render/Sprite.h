#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace corvane::platform {

// A region of a texture that UI images and sprite renderers show. The game only passes sprites around.
class Sprite : public Object {
public:
    explicit Sprite(std::string name, Ref<Texture> texture = {}, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f})
        : Object(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    // A sprite owned by the engine.
    static Ref<Sprite> Create(std::string name, Ref<Texture> texture = {}, Rect rect = {},
                              Vector2 pivot = {0.5f, 0.5f}) {
        return Engine::Current().AdoptAsset(std::make_unique<Sprite>(std::move(name), std::move(texture), rect, pivot));
    }

    Ref<Texture> texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }

private:
    Ref<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
};

}  // namespace corvane::platform
