/*
 * Computes a UI rectangle from anchors, pivot and size delta, and converts between anchored and
 * local positions. Sizes and anchor points are worked out from the parent's rect() on each call,
 * so a query climbs the chain of ancestors and nothing is cached. The anchor, pivot and size
 * setters go through ChangeLayout, and the offset and axis-size setters are built on SetSizeDelta.
 */
#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"

namespace corvane::platform {

namespace {
// Blends each axis by its own factor, without clamping, so a pivot outside 0 to 1 extrapolates
// past the anchors.
Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

// Expects a non-empty `transform`; only a missing RectTransform becomes the cast error.
Ref<RectTransform> RectTransform::From(const Ref<Transform>& transform) {
    auto rect = transform->GetComponent<RectTransform>();
    if (!rect) {
        throw InvalidCastError("Unable to cast object of type 'Transform' to type 'RectTransform'.");
    }
    return rect;
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = gameObject()->Parent();
    if (parent == nullptr) {
        return Rect();
    }
    auto parentRect = parent->GetComponent<RectTransform>();
    // Only the direct parent is asked. A plain object between two rectangles cuts the chain, and
    // the lower one is laid out against a zero-size rectangle.
    return parentRect ? parentRect->rect() : Rect();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

// With equal anchors the parent's size drops out and sizeDelta is the size. Anchors 0 to 1 in a
// 200-wide parent with sizeDelta.x -20 give a width of 180, and pivot 0.5 puts the left edge at
// -90.
Rect RectTransform::rect() const {
    const Rect parent = ParentRect();
    const Vector2 size(parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y);
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = transform()->localPosition();
    const Vector2 reference = AnchorReference();
    return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    const Vector2 reference = AnchorReference();
    const Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition(Vector3(reference.x + value.x, reference.y + value.y, local.z));
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 position = anchoredPosition();
    return {position.x, position.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    const Vector2 reference = AnchorReference();
    transform()->SetLocalPosition(Vector3(reference.x + value.x, reference.y + value.y, value.z));
}

namespace {
void CollectLayout(const RectTransform& rect, std::vector<std::pair<Ref<RectTransform>, Vector2>>& out) {
    out.emplace_back(Ref<RectTransform>(const_cast<RectTransform*>(&rect)), rect.anchoredPosition());
    // The walk stops at a child without a rectangle: what lies below it is placed against a
    // zero-size parent, so a change up here cannot alter its anchored position.
    for (const auto& child : rect.gameObject()->Children()) {
        if (auto childRect = child->GetComponent<RectTransform>()) {
            CollectLayout(*childRect, out);
        }
    }
}
}  // namespace

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
    // A rectangle depends on its parent's size only, so every element below keeps its anchored position by
    // being re-placed, parents first, after the change.
    std::vector<std::pair<Ref<RectTransform>, Vector2>> subtree;
    // Must run before the change, because anchored positions are computed from the current layout.
    // If a parent with pivot 0 grows from 100 to 200, a child anchored at 1 with position 10 has
    // to move from local 110 to 210.
    CollectLayout(*this, subtree);
    change();
    for (auto& [element, position] : subtree) {
        element->SetAnchoredPosition(position);
    }
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    ChangeLayout([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    ChangeLayout([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    ChangeLayout([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    ChangeLayout([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::offsetMin() const {
    const Vector2 position = anchoredPosition();
    return {position.x - sizeDelta_.x * pivot_.x, position.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    const Vector2 position = anchoredPosition();
    return {position.x + sizeDelta_.x * (1.0f - pivot_.x), position.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// The size gives up the shift and the position takes its 1 - pivot share, which holds the opposite
// edge. From size 100, pivot 0.5 and position 0, moving the edge from -50 to -30 gives size 80 and
// position 10; the far edge stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 current = offsetMin();
    const Vector2 shift(value.x - current.x, value.y - current.y);
    const Vector2 position = anchoredPosition();
    SetSizeDelta(Vector2(sizeDelta_.x - shift.x, sizeDelta_.y - shift.y));
    SetAnchoredPosition(Vector2(position.x + shift.x * (1.0f - pivot_.x), position.y + shift.y * (1.0f - pivot_.y)));
}

// Mirrors SetOffsetMin with the pivot share: from that same start, moving the edge from 50 to 70
// gives size 120 and position 10, so the near edge stays at 10 - 60 = -50.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 current = offsetMax();
    const Vector2 shift(value.x - current.x, value.y - current.y);
    const Vector2 position = anchoredPosition();
    SetSizeDelta(Vector2(sizeDelta_.x + shift.x, sizeDelta_.y + shift.y));
    SetAnchoredPosition(Vector2(position.x + shift.x * pivot_.x, position.y + shift.y * pivot_.y));
}

// Solves the size formula of rect() for sizeDelta: a size of 150 across anchors 0 to 1 in a
// 200-wide parent needs -50. With the anchors apart, a later resize of the parent changes the size
// again.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect parent = ParentRect();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Transform& t = *transform();
    for (auto& corner : corners) {
        corner = t.TransformPoint(corner);
    }
    return corners;
}

}  // namespace corvane::platform
