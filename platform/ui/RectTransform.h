#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// The rectangle of a UI element. Every object has a Transform (the engine's own, which cannot be derived
// from), so the rectangle lives in this companion component beside it: find it with
// GetComponent<RectTransform>() or RectTransform::From(transform). The Transform stays the ground truth of
// the position: the anchored position is derived from its local position and the parent's rectangle.
//
// Setters keep the engine's rules: changing anchors, pivot or size keeps the anchored position, and a
// parent's change of rectangle keeps its children's anchored positions.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;

    // The rect transform beside `transform`; an InvalidCastError when the object has none (as casting a
    // plain Transform to a RectTransform fails in the engine).
    static Ref<RectTransform> From(const Ref<Transform>& transform);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);

    // Edges relative to the anchors: offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax =
    // anchoredPosition + sizeDelta * (1 - pivot). Setting one edge moves only that edge.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // Corners in local or world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    bool IsChildOf(const Transform& parent) const { return transform()->IsChildOf(parent); }
    Vector3 TransformPoint(const Vector3& point) const { return transform()->TransformPoint(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return transform()->InverseTransformPoint(point); }

private:
    // The parent's rectangle in the parent's local space (zero size for a root or a parent without a rect).
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Applies a change of this element's layout, keeping its and its children's anchored positions.
    template <class Change>
    void ChangeLayout(Change&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace corvane::platform
