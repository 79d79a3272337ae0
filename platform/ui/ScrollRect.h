#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIBehaviour.h"

namespace corvane::platform {

// Scrolls a content rectangle inside a viewport by dragging, the scroll wheel, scrollbars or normalized
// positions. Movement past the edges is free, rubber-banded back (elastic) or stopped (clamped); after a
// drag the content glides on with inertia, slowing by the deceleration rate per second. All positions are
// the content's anchored position; bounds are in the viewport's local space.
//
// The handlers and the steps below are virtual or protected so that a scroll view with its own drag rules
// can reuse the core.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content() const { return content_; }
    void SetContent(const Ref<RectTransform>& content) { content_ = content; }
    Ref<RectTransform> viewport() const { return viewport_; }
    void SetViewport(const Ref<RectTransform>& viewport) { viewport_ = viewport; }
    // The viewport, or this object's own rectangle when no viewport is set.
    Ref<RectTransform> viewRect() const;

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    Ref<Scrollbar> horizontalScrollbar() const { return horizontalScrollbar_; }
    void SetHorizontalScrollbar(const Ref<Scrollbar>& scrollbar);
    Ref<Scrollbar> verticalScrollbar() const { return verticalScrollbar_; }
    void SetVerticalScrollbar(const Ref<Scrollbar>& scrollbar);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return horizontalVisibility_; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility visibility) { horizontalVisibility_ = visibility; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return verticalVisibility_; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility visibility) { verticalVisibility_ = visibility; }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::zero(); }

    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Raised with the normalized position in the late update of every frame in which content, view or
    // position changed.
    SceneEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsActive() const override;

    // Layout: the scroll rect takes no part in its parent's layout; its own passes refresh the cached view.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal();
    virtual void SetLayoutVertical();
    float minWidth() const { return -1.0f; }
    float preferredWidth() const { return -1.0f; }
    float flexibleWidth() const { return -1.0f; }
    float minHeight() const { return -1.0f; }
    float preferredHeight() const { return -1.0f; }
    float flexibleHeight() const { return -1.0f; }
    int layoutPriority() const { return -1; }
    // Canvas rebuild: bounds and scrollbars brought up to date.
    virtual void Rebuild();

protected:
    // Moves the content with the pointer of a drag (rubber-banded past the edges when elastic).
    void DragContent(const PointerEventData& eventData);
    // How far the content must move (after moving by `delta`) to come back inside the view; zero when
    // unrestricted.
    Vector2 CalculateOffset(const Vector2& delta) const;
    // The rubber band: how far content goes when pulled `overStretching` past an edge of a view `viewSize` long.
    static float RubberDelta(float overStretching, float viewSize);
    // Moves the content on the enabled axes only.
    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    void UpdateScrollbars(const Vector2& offset);
    void UpdateScrollbarVisibility();
    void UpdatePrevData();
    bool HorizontalScrollingNeeded() const;
    bool VerticalScrollingNeeded() const;

    Bounds contentBounds_;
    Bounds viewBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Bounds prevContentBounds_;
    Bounds prevViewBounds_;

private:
    // The view's bounds and the content's bounds in the view's space, the content widened to the view where
    // it is smaller (around its pivot).
    void ComputeBounds(Bounds& view, Bounds& content) const;
    void AttachScrollbar(const Ref<Scrollbar>& scrollbar, int axis);
    void DetachScrollbar(const Ref<Scrollbar>& scrollbar, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    ScrollbarVisibility horizontalVisibility_ = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;
    SceneEvent<Vector2> onValueChanged_ = SceneEvent<Vector2>::Empty();
    bool listening_ = false;
};

}  // namespace corvane::platform
