#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// The engine's 2D rectangle: position (x, y) of its minimum corner and a size. Width and height may be negative
// (an inverted rectangle); the edge setters keep the opposite edge in place.
struct Rect {
    float x;
    float y;
    float width;
    float height;

    constexpr Rect() : x(0.0f), y(0.0f), width(0.0f), height(0.0f) {}
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    void SetXMin(float value);
    void SetYMin(float value);
    void SetXMax(float value) { width = value - x; }
    void SetYMax(float value) { height = value - y; }
    void SetPosition(const Vector2& value) {
        x = value.x;
        y = value.y;
    }
    void SetSize(const Vector2& value) {
        width = value.x;
        height = value.y;
    }
    // Moves the rectangle, keeping its size.
    void SetCenter(const Vector2& value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    void SetMin(const Vector2& value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    void SetMax(const Vector2& value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    // Minimum edges inside, maximum edges outside. An inverted rectangle contains nothing unless allowInverse.
    bool Contains(const Vector2& point) const;
    bool Contains(const Vector3& point, bool allowInverse = false) const;
    // Shares some area (touching edges do not count).
    bool Overlaps(const Rect& other, bool allowInverse = false) const;
};

// Exact comparison, as the engine does for rectangles.
constexpr bool operator==(const Rect& lhs, const Rect& rhs) {
    return lhs.x == rhs.x && lhs.y == rhs.y && lhs.width == rhs.width && lhs.height == rhs.height;
}
constexpr bool operator!=(const Rect& lhs, const Rect& rhs) {
    return !(lhs == rhs);
}

}  // namespace corvane::platform
