#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/EventData.h"
#include "platform/ui/ScrollRect.h"

namespace corvane {

// The menus' scroll view. On top of the UI kit's scroll rect it boosts the release velocity of a fast drag
// (a flick), hands a drag that runs mostly along an axis this view does not scroll to the enclosing view in
// `ParentScroll`, and follows only the pointer that began the drag, so a second finger cannot take over.
class FlickScrollRect : public platform::ScrollRect {
public:
    float LowSpeedBoost = 1.0f;
    float LowSpeed = 0.0f;
    float HighSpeedBoost = 3.0f;
    float HighSpeed = 1000.0f;
    platform::Ref<FlickScrollRect> ParentScroll;
    bool RouteToParent = false;

    // The pointer of the drag in progress; -1 once a drag has ended.
    std::int32_t DragPointerId() const { return dragPointerId_; }

    // Multiplies the velocity by the boost for its speed; the new horizontal velocity.
    float ApplyFlickBoost();
    // The velocity factor for a release at `speed`: LowSpeedBoost up to LowSpeed, rising linearly to
    // HighSpeedBoost at HighSpeed.
    float BoostFactor(float speed) const;

    void OnInitializePotentialDrag(platform::PointerEventData& eventData) override;
    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

    using platform::ScrollRect::SetNormalizedPosition;

protected:
    // Moves the content's local position rather than its anchored position.
    void SetNormalizedPosition(float value, int axis) override;

private:
    // Runs `hand` on the live parent unless an event is already on its way through this view: a chain of
    // parents that loops back must not recurse forever. False when nothing was handed on.
    template <class Hand>
    bool HandToParent(Hand&& hand);

    std::int32_t dragPointerId_ = 0;
    bool handing_ = false;
};

}  // namespace corvane
