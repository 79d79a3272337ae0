/*
 * Moves a content rectangle behind a view rectangle. Drags, the wheel, the scrollbars and the
 * frame step each work out a wanted anchored position, write it to the content and have
 * UpdateBounds measure both boxes again in the view's local space. CalculateOffset reads those
 * cached boxes, so they must be fresh before it is called. LateUpdate adds spring and inertia,
 * then compares position and bounds with the last snapshot; on a difference it updates the
 * scrollbars, raises onValueChanged_ and takes a new snapshot.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransformUtility.h"

namespace corvane::platform {

namespace {
float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

Vector2 ToVector2(const Vector3& v) {
    return {v.x, v.y};
}
}  // namespace

// Run-time state is left out: the drag, the velocity, the bounds and listening_. A copy has
// attached nothing to the scrollbars yet, so it must not take over listening_; its own OnEnable
// attaches and sets the flag.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_),
      horizontalScrollbar_(other.horizontalScrollbar_),
      verticalScrollbar_(other.verticalScrollbar_),
      horizontalVisibility_(other.horizontalVisibility_),
      verticalVisibility_(other.verticalVisibility_),
      onValueChanged_(other.onValueChanged_) {}

Ref<RectTransform> ScrollRect::viewRect() const {
    return viewport_ ? viewport_ : GetComponent<RectTransform>();
}

// The content test matters to OnBeginDrag, OnDrag and OnScroll, which use content_ with no further
// check once this returns true.
bool ScrollRect::IsActive() const {
    return UIBehaviour::IsActive() && static_cast<bool>(content_);
}

// ---- Bounds -------------------------------------------------------------------------------------------------

void ScrollRect::ComputeBounds(Bounds& view, Bounds& content) const {
    // Results go to the parameters, not the cached members, so the const normalized-position
    // getters can measure afresh without disturbing a running drag or the change test in
    // LateUpdate.
    const auto viewRectangle = viewRect();
    view = Bounds();
    content = Bounds();
    if (!viewRectangle) {
        return;
    }
    const Rect r = viewRectangle->rect();
    view = Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.width, r.height, 0.0f));
    if (!content_) {
        return;
    }
    // Going through world space and back into the view's space accounts for the content's own
    // scale and rotation; the result is the axis-aligned box around its four corners.
    const auto corners = content_->GetWorldCorners();
    const Transform& viewTransform = *viewRectangle->transform();
    // Reversed extremes, so the first corner replaces both ends.
    Vector3 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max());
    Vector3 max = -min;
    for (const Vector3& corner : corners) {
        const Vector3 local = viewTransform.InverseTransformPoint(corner);
        min = Vector3::Min(min, local);
        max = Vector3::Max(max, local);
    }
    content.SetMinMax(min, max);

    // Content smaller than the view is treated as view-sized, placed around its pivot.
    Vector3 size = content.size();
    Vector3 centre = content.center;
    const Vector2 pivot = content_->pivot();
    // Padding keeps small content from looking like a gap at an edge. Content spanning -50 to 10
    // in a view from -50 to 50 has centre -20 and excess 40; with pivot 0 the centre moves to -20
    // + 20 = 0, so the box becomes -50 to 50 and the left edge stays.
    const Vector3 excess = view.size() - size;
    if (excess.x > 0.0f) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = view.size().x;
    }
    if (excess.y > 0.0f) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = view.size().y;
    }
    content = Bounds(centre, size);
}

// Besides measuring, this can move Clamped content, so read the anchored position after calling
// it, not before.
void ScrollRect::UpdateBounds() {
    ComputeBounds(viewBounds_, contentBounds_);
    if (!content_ || movementType_ != MovementType::Clamped) {
        return;
    }
    // Clamped content that ended up outside the view (the view grew, the content shrank) is put back.
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (offset.sqrMagnitude() > std::numeric_limits<float>::epsilon()) {
        Vector2 position = content_->anchoredPosition() + offset;
        if (!horizontal_) {
            position.x = content_->anchoredPosition().x;
        }
        if (!vertical_) {
            position.y = content_->anchoredPosition().y;
        }
        // Written straight to the content, since SetContentAnchoredPosition would call back into
        // this method.
        content_->SetAnchoredPosition(position);
        // The first measurement describes the place the content has just left.
        ComputeBounds(viewBounds_, contentBounds_);
    }
}

// Returns the correction that closes a gap between content and view edges if the content moved by
// `delta`, or zero when there is none. For a view from -50 to 50 and content from -40 to 160, the
// left gap gives -10. An axis that does not scroll gets no correction.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 min = ToVector2(contentBounds_.min());
    Vector2 max = ToVector2(contentBounds_.max());
    const Vector2 viewMin = ToVector2(viewBounds_.min());
    const Vector2 viewMax = ToVector2(viewBounds_.max());
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewMin.x) {
            offset.x = viewMin.x - min.x;
        } else if (max.x < viewMax.x) {
            offset.x = viewMax.x - max.x;
        }
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        // Padded content is at least as large as the view, so apart from rounding only one of the
        // two edges can show a gap.
        if (max.y < viewMax.y) {
            offset.y = viewMax.y - max.y;
        } else if (min.y > viewMin.y) {
            offset.y = viewMin.y - min.y;
        }
    }
    return offset;
}

// Turns the distance past an edge into a smaller visible one that approaches viewSize as the pull
// grows. With a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign
// of the pull. A zero view size is caught first because it is a divisor.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

bool ScrollRect::HorizontalScrollingNeeded() const {
    // The margin keeps rounding from counting as overflow; padded content has the view's size and
    // so needs no scrolling.
    return content_ && contentBounds_.size().x > viewBounds_.size().x + 0.01f;
}

bool ScrollRect::VerticalScrollingNeeded() const {
    return content_ && contentBounds_.size().y > viewBounds_.size().y + 0.01f;
}

// ---- Positions -------------------------------------------------------------------------------------------

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = content_->anchoredPosition();
    // A locked axis falls back to its current value, so callers may pass a position that moves on
    // both.
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        content_->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Zero means the left edges meet, one the right edges. A view from -50 to 50 over content from
// -100 to 200 gives 50 / 200 = 0.25. Elastic overshoot can take the result outside 0 to 1.
float ScrollRect::horizontalNormalizedPosition() const {
    Bounds view;
    Bounds content;
    ComputeBounds(view, content);
    // With nothing hidden the division below would be by zero or lose its meaning, so the answer
    // is one end or the other.
    if (content.size().x <= view.size().x || Mathf::Approximately(content.size().x, view.size().x)) {
        return view.min().x > content.min().x ? 1.0f : 0.0f;
    }
    return (view.min().x - content.min().x) / (content.size().x - view.size().x);
}

// As for the horizontal axis, with zero at the bottom of the content and one at the top, since y
// grows upwards.
float ScrollRect::verticalNormalizedPosition() const {
    Bounds view;
    Bounds content;
    ComputeBounds(view, content);
    if (content.size().y <= view.size().y || Mathf::Approximately(content.size().y, view.size().y)) {
        return view.min().y > content.min().y ? 1.0f : 0.0f;
    }
    return (view.min().y - content.min().y) / (content.size().y - view.size().y);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_) {
        return;
    }
    // The arithmetic below needs current bounds, and this call may move the content, so the
    // position is read after it.
    UpdateBounds();
    const float hiddenLength = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // Inverts the getters: with the view's edge at -50 and 200 hidden, a value of 0.5 wants the
    // content's edge at -150. If it is at -100 now, the anchored position moves by -50. `value` is
    // not clamped here; in Clamped mode the closing UpdateBounds pulls an overshoot back on a
    // scrolling axis.
    const float contentMin = Axis(viewBounds_.min(), axis) - value * hiddenLength;
    Vector2 position = content_->anchoredPosition();
    const float target = position[static_cast<std::size_t>(axis)] + contentMin - Axis(contentBounds_.min(), axis);
    // The tolerance also absorbs echoes: when a scrollbar reports back the position
    // UpdateScrollbars has just given it, nothing moves and the velocity reset below does not cut
    // inertia short.
    if (std::abs(position[static_cast<std::size_t>(axis)] - target) > 0.01f) {
        position[static_cast<std::size_t>(axis)] = target;
        content_->SetAnchoredPosition(position);
        velocity_[static_cast<std::size_t>(axis)] = 0.0f;
        UpdateBounds();
    }
}

// ---- Input ------------------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // Ends any coasting left from an earlier drag before a new one begins.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive()) {
        return;
    }
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                             eventData.pressEventCamera, pointerStartLocalCursor_);
    // Together with the pointer's start this fixes the drag's origin. DragContent works from these
    // two instead of adding up steps, so the content comes back when the pointer does.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    // OnBeginDrag sets dragging_, so a drag it turned down, or one that OnDisable ended, stays
    // ignored here.
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive()) {
        return;
    }
    DragContent(eventData);
}

void ScrollRect::DragContent(const PointerEventData& eventData) {
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), eventData.position,
                                                                  eventData.pressEventCamera, localCursor)) {
        return;
    }
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    // The cached bounds belong to the content's present position, so the move is measured from
    // there and not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Pulled past an edge, the content follows the pointer less and less.
        if (offset.x != 0.0f) {
            // Adding the offset has put the content exactly at the edge; this lets it out again by
            // the damped amount. A pull 100 past the left edge of a 100-wide view has offset -100,
            // so position.x ends about 35.5 beyond the edge.
            position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, viewBounds_.size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // The velocity measured during the drag is kept, and with inertia on LateUpdate lets the
    // content coast from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive()) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel up shows what is above: content moves down.
    delta.y *= -1.0f;
    // When one axis scrolls, the stronger wheel component drives it, so a sideways wheel still
    // moves a vertical list: after the flip, (3, -1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Clamped content is corrected before it is written. Elastic content may overshoot here, and
    // LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) {
        position += CalculateOffset(position - content_->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// ---- Frame ------------------------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
    if (!content_) {
        return;
    }
    UpdateBounds();
    const float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // A frame without time (a paused clock) moves nothing and measures no velocity.
    if (deltaTime > 0.0f) {
        // During a drag the pointer decides the position, so spring and inertia wait until it
        // ends.
        if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero())) {
            Vector2 position = content_->anchoredPosition();
            for (std::size_t axis = 0; axis < 2; ++axis) {
                // Past its edge an axis springs back instead of coasting. SmoothDamp starts from
                // the current velocity and updates `speed`, so a fling runs smoothly into the
                // return.
                if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                    float speed = velocity_[axis];
                    position[axis] = Mathf::SmoothDamp(content_->anchoredPosition()[axis],
                                                       content_->anchoredPosition()[axis] + offset[axis], speed,
                                                       elasticity_, std::numeric_limits<float>::infinity(), deltaTime);
                    // Below one unit per second the axis counts as stopped; otherwise ever smaller
                    // moves would keep the frame step busy.
                    if (std::abs(speed) < 1.0f) {
                        speed = 0.0f;
                    }
                    velocity_[axis] = speed;
                } else if (inertia_) {
                    // The rate is the share of speed left after one second, which makes the decay
                    // independent of frame length: a rate of 0.25 halves the speed over 0.5
                    // seconds, in one frame or in ten.
                    velocity_[axis] *= std::pow(decelerationRate_, deltaTime);
                    if (std::abs(velocity_[axis]) < 1.0f) {
                        velocity_[axis] = 0.0f;
                    }
                    position[axis] += velocity_[axis] * deltaTime;
                } else {
                    velocity_[axis] = 0.0f;
                }
            }
            // Inertia may have carried the position past an edge, so the step is corrected before
            // it is written. The velocity is not reset and keeps decaying while the content rests
            // there.
            if (movementType_ == MovementType::Clamped) {
                offset = CalculateOffset(position - content_->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // prevPosition_ must still hold the earlier snapshot here, which is why UpdatePrevData
            // runs further down. The blend evens out jerky frames: at 0.02 seconds a new
            // measurement weighs 0.2.
            const Vector2 measured = (content_->anchoredPosition() - prevPosition_) / deltaTime;
            velocity_ = Vector2::Lerp(velocity_, measured, deltaTime * 10.0f);
        }
    }
    // However many moves a frame brings, this raises one event. The snapshot comes last, so a move
    // that a listener makes through SetNormalizedPosition is taken into it and raises no second
    // event next frame.
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content_->anchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged_.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    // Outside the change test, because scroll flags and visibility modes can change while the
    // content and bounds stay still.
    UpdateScrollbarVisibility();
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset) {
    if (horizontalScrollbar_) {
        // The handle shows the visible share and shrinks while the content is past an edge: a view
        // of 100 over content of 400 gives 0.25, but with an offset of 20 it gives 80 / 400 = 0.2.
        // Content without width gives a full handle.
        const float size = contentBounds_.size().x > 0.0f
                               ? Mathf::Clamp01((viewBounds_.size().x - std::abs(offset.x)) / contentBounds_.size().x)
                               : 1.0f;
        horizontalScrollbar_->SetSize(size);
        horizontalScrollbar_->SetValue(horizontalNormalizedPosition());
    }
    if (verticalScrollbar_) {
        const float size = contentBounds_.size().y > 0.0f
                               ? Mathf::Clamp01((viewBounds_.size().y - std::abs(offset.y)) / contentBounds_.size().y)
                               : 1.0f;
        verticalScrollbar_->SetSize(size);
        verticalScrollbar_->SetValue(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdateScrollbarVisibility() {
    // A permanent scrollbar shows while its axis scrolls; an auto-hiding one only while there is more content
    // than view on its axis.
    const auto update = [](const Ref<Scrollbar>& scrollbar, ScrollbarVisibility visibility, bool enabled, bool needed) {
        if (!scrollbar) {
            return;
        }
        const bool show = visibility == ScrollbarVisibility::Permanent ? enabled : needed;
        if (scrollbar->gameObject()->activeSelf() != show) {
            scrollbar->gameObject()->SetActive(show);
        }
    };
    update(horizontalScrollbar_, horizontalVisibility_, horizontal_, HorizontalScrollingNeeded());
    update(verticalScrollbar_, verticalVisibility_, vertical_, VerticalScrollingNeeded());
}

// ---- Scrollbars and lifecycle ----------------------------------------------------------------------------

void ScrollRect::AttachScrollbar(const Ref<Scrollbar>& scrollbar, int axis) {
    if (!scrollbar) {
        return;
    }
    // The member's address serves as the listener key. It differs for each ScrollRect and axis and
    // is the same at detach time, so removal hits only this listener.
    const void* key = axis == 0 ? static_cast<const void*>(&horizontalScrollbar_) : &verticalScrollbar_;
    // The listener holds a plain `this`, so it has to be detached before this object goes away;
    // OnDisable does that.
    scrollbar->onValueChanged().AddListener(key, [this, axis](float value) { SetNormalizedPosition(value, axis); });
}

void ScrollRect::DetachScrollbar(const Ref<Scrollbar>& scrollbar, int axis) {
    if (!scrollbar) {
        return;
    }
    scrollbar->onValueChanged().RemoveListener(axis == 0 ? static_cast<const void*>(&horizontalScrollbar_)
                                                         : &verticalScrollbar_);
}

// The old bar is detached before the reference is overwritten, while it can still be reached. When
// not listening, the new bar is only stored, and OnEnable attaches it later.
void ScrollRect::SetHorizontalScrollbar(const Ref<Scrollbar>& scrollbar) {
    if (listening_) {
        DetachScrollbar(horizontalScrollbar_, 0);
    }
    horizontalScrollbar_ = scrollbar;
    if (listening_) {
        AttachScrollbar(horizontalScrollbar_, 0);
    }
}

void ScrollRect::SetVerticalScrollbar(const Ref<Scrollbar>& scrollbar) {
    if (listening_) {
        DetachScrollbar(verticalScrollbar_, 1);
    }
    verticalScrollbar_ = scrollbar;
    if (listening_) {
        AttachScrollbar(verticalScrollbar_, 1);
    }
}

void ScrollRect::OnEnable() {
    AttachScrollbar(horizontalScrollbar_, 0);
    AttachScrollbar(verticalScrollbar_, 1);
    listening_ = true;
}

// Ending the drag and the velocity as well means that enabling again neither resumes an old drag
// nor coasts on.
void ScrollRect::OnDisable() {
    DetachScrollbar(horizontalScrollbar_, 0);
    DetachScrollbar(verticalScrollbar_, 1);
    listening_ = false;
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::SetLayoutHorizontal() {
    UpdateBounds();
}

void ScrollRect::SetLayoutVertical() {
    UpdateBounds();
}

// The closing snapshot marks the current state as already reported, so the next LateUpdate raises
// no event unless something has changed since.
void ScrollRect::Rebuild() {
    UpdateBounds();
    UpdateScrollbars(Vector2::zero());
    UpdatePrevData();
}

}  // namespace corvane::platform
