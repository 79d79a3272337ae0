/*
 * Decides for each drag whether this view or its parent handles it, and scales the velocity on
 * release. OnBeginDrag chooses from the pointer's movement and stores the result in RouteToParent;
 * OnDrag follows that choice and OnEndDrag clears it. A drag kept here is bound to one pointer id
 * until release. While an event is being passed to the parent, handing_ is set, so the same event
 * coming back through a loop of parents is dropped.
 */
#include "frontend/scroll/FlickScrollRect.h"

#include <cmath>
#include <cstddef>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransformUtility.h"

namespace corvane {

using namespace corvane::platform;

namespace {
constexpr float kMinimumMove = 0.01f;

float Axis(const Vector3& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

template <class Hand>
bool FlickScrollRect::HandToParent(Hand&& hand) {
    if (handing_ || !ParentScroll) {
        return false;
    }
    // The destructor clears the flag even when the parent's handler throws; a flag left set would
    // make this view ignore later drags.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{handing_};
    handing_ = true;
    hand(*ParentScroll);
    return true;
}

float FlickScrollRect::BoostFactor(float speed) const {
    // Equal limits would divide by zero, so they give the low boost. With the defaults, a release
    // at speed 500 gives t = 0.5 and a factor of 1 + (3 - 1) * 0.5 = 2.
    const float t = LowSpeed == HighSpeed ? 0.0f : Mathf::Clamp01((speed - LowSpeed) / (HighSpeed - LowSpeed));
    return LowSpeedBoost + (HighSpeedBoost - LowSpeedBoost) * t;
}

float FlickScrollRect::ApplyFlickBoost() {
    velocity_ = velocity_ * BoostFactor(velocity_.magnitude());
    return velocity_.x;
}

void FlickScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A press leaves the velocity alone: a glide stops only when a drag actually begins.
    HandToParent([&](FlickScrollRect& parent) { parent.OnInitializePotentialDrag(eventData); });
}

void FlickScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (handing_) {
        return;
    }
    if (ParentScroll) {
        const float x = std::abs(eventData.delta.x);
        const float y = std::abs(eventData.delta.y);
        // In a view that scrolls only vertically, a movement of (8, 3) goes to the parent, while
        // (3, 8) or an exact diagonal stays here.
        RouteToParent = (!horizontal() && x > y) || (!vertical() && y > x);
        if (RouteToParent) {
            HandToParent([&](FlickScrollRect& parent) { parent.OnBeginDrag(eventData); });
            return;
        }
    }
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    dragPointerId_ = eventData.pointerId;
    velocity_ = Vector2::zero();
    ScrollRect::OnBeginDrag(eventData);
}

void FlickScrollRect::OnDrag(PointerEventData& eventData) {
    if (handing_) {
        return;
    }
    if (RouteToParent) {
        HandToParent([&](FlickScrollRect& parent) { parent.OnDrag(eventData); });
        return;
    }
    if (eventData.button != PointerEventData::InputButton::Left || eventData.pointerId != dragPointerId_ ||
        !IsActive()) {
        return;
    }
    DragContent(eventData);
}

void FlickScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (handing_) {
        return;
    }
    if (RouteToParent) {
        RouteToParent = false;
        // If the parent has gone since the drag began, nothing is handed on and the release falls
        // through to the local ending below.
        if (HandToParent([&](FlickScrollRect& parent) { parent.OnEndDrag(eventData); })) {
            return;
        }
    }
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    dragging_ = false;
    dragPointerId_ = -1;
    ApplyFlickBoost();
}

void FlickScrollRect::SetNormalizedPosition(float value, int axis) {
    const Ref<RectTransform> rect = content();
    if (!rect) {
        return;
    }
    UpdateBounds();
    // Example on one axis: a view from 0 to 100 over content from -50 to 250 hides 200. A value of
    // 0.5 puts the content's minimum at 0 - 0.5 * 200 = -100, so the local position moves by -100
    // - (-50) = -50.
    const float hiddenLength = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    const float contentMin = Axis(viewBounds_.min(), axis) - value * hiddenLength;
    const Ref<Transform> transform = rect->transform();
    Vector3 local = transform->localPosition();
    const auto index = static_cast<std::size_t>(axis);
    const float target = local[index] + contentMin - Axis(contentBounds_.min(), axis);
    // A smaller difference counts as already in place, and then the velocity on this axis is kept
    // too.
    if (std::abs(local[index] - target) > kMinimumMove) {
        local[index] = target;
        transform->SetLocalPosition(local);
        velocity_[index] = 0.0f;
        // The bounds still describe the old position until they are measured again.
        UpdateBounds();
    }
}

}  // namespace corvane
