/*
 * Stores a line's points together with its widths, colours and flags. The point list is the only
 * source of the count, so resizing or replacing it changes which indices GetPosition and
 * SetPosition accept.
 */
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace corvane::platform {

// A line through a list of points, in world space or the object's own space.
class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last points.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    // This is a view of the live list, not a copy: later edits show through it, and resizing or
    // replacing the list can invalidate iterators and element references taken from it.
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    // Replaces the count along with the points, so no SetPositionCount call is needed first.
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    Color startColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    Color endColor() const { return endColor_; }
    void SetEndColor(const Color& color) { endColor_ = color; }

private:
    // Throws unless index is at least 0 and below positionCount().
    void CheckIndex(int index) const;

    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace corvane::platform
