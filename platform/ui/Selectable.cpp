/*
 * Tracks which controls are enabled, finds the neighbour to move to in a given direction, and
 * derives one visual state from pointer and selection flags. Enabling adds a control to a shared
 * list and disabling removes it; the directional search runs over that list. A move event picks a
 * neighbour by the navigation mode and hands it to the event data as the new selection, while
 * select and deselect events update the control's own flag.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace corvane::platform {

namespace {
// Shared by all controls, in the order they were enabled. Entries may be empty references, so each
// reader checks them before use.
StaticHolder<std::vector<Ref<Selectable>>> enabledSelectables;

// The point of the rectangle's edge in the local direction `direction` (its centre for no rectangle).
Vector3 PointOnRectEdge(const Ref<RectTransform>& rect, Vector2 direction) {
    if (!rect) {
        return Vector3::zero();
    }
    if (direction != Vector2::zero()) {
        // Dividing by the larger component stretches the direction until it touches the
        // rectangle's border: (0.5, 0.25) becomes (1, 0.5), the right edge halfway between centre
        // and top.
        const float scale = std::max(std::abs(direction.x), std::abs(direction.y));
        direction = Vector2(direction.x / scale, direction.y / scale);
    }
    const Rect r = rect->rect();
    return Vector3(r.center().x + r.width * direction.x * 0.5f, r.center().y + r.height * direction.y * 0.5f, 0.0f);
}

bool IsSelectedByCurrent(const GameObject& object) {
    auto system = EventSystem::current();
    return system && system->currentSelectedGameObject().Get() == &object;
}
}  // namespace

// Copies the settings only. Pointer and selection flags describe one live control and are not
// taken over.
Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      interactable_(other.interactable_),
      navigation_(other.navigation_),
      targetGraphic_(other.targetGraphic_) {}

std::vector<Ref<Selectable>> Selectable::allSelectables() {
    std::vector<Ref<Selectable>> live;
    for (const auto& selectable : enabledSelectables.Get()) {
        if (selectable) {
            live.push_back(selectable);
        }
    }
    return live;
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) {
        return;
    }
    interactable_ = interactable;
    // A control that can no longer be used must not keep the selection, so it is cleared if this
    // object holds it.
    if (!interactable_ && IsSelectedByCurrent(*gameObject())) {
        EventSystem::current()->SetSelectedGameObject(Ref<GameObject>());
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(*gameObject());
}

// Does nothing while the event system is in the middle of another selection change, which avoids
// nesting one inside the other.
void Selectable::Select() {
    auto system = EventSystem::current();
    if (!system || system->alreadySelecting()) {
        return;
    }
    system->SetSelectedGameObject(gameObject());
}

// Scores every usable control by the vector from this rectangle's edge to the candidate's centre.
// The direction is in world space; it is rotated into local space only to find the starting edge
// point. Returns an empty reference when nothing qualifies.
Ref<Selectable> Selectable::FindSelectable(Vector3 direction) const {
    direction = direction.normalized();
    const Transform& own = *transform();
    const Vector3 localDirection = Quaternion::Inverse(own.rotation()) * direction;
    const Vector3 origin =
        own.TransformPoint(PointOnRectEdge(GetComponent<RectTransform>(), Vector2(localDirection.x, localDirection.y)));
    // Wrapping applies only to the purely horizontal or vertical modes.
    const bool wrap = navigation_.wrapAround && (navigation_.mode == Navigation::Mode::Horizontal ||
                                                 navigation_.mode == Navigation::Mode::Vertical);

    Ref<Selectable> best;
    Ref<Selectable> furthest;
    float bestScore = -std::numeric_limits<float>::infinity();
    float furthestScore = -std::numeric_limits<float>::infinity();
    for (const auto& candidate : enabledSelectables.Get()) {
        if (!candidate || candidate.Get() == this || !candidate->IsInteractable() ||
            candidate->navigation().mode == Navigation::Mode::None) {
            continue;
        }
        const auto rect = candidate->GetComponent<RectTransform>();
        const Vector3 centre = rect ? Vector3(rect->rect().center()) : Vector3::zero();
        const Vector3 toCandidate = candidate->transform()->TransformPoint(centre) - origin;
        const float dot = Vector3::Dot(direction, toCandidate);
        // Candidates behind are kept apart from those ahead, because they count only if nothing
        // lies ahead.
        if (wrap && dot < 0.0f) {
            // Wrapping picks the control furthest away on the opposite side.
            const float score = -dot * toCandidate.sqrMagnitude();
            if (score > furthestScore) {
                furthestScore = score;
                furthest = candidate;
            }
            continue;
        }
        // Drops controls behind or exactly sideways. It also drops a centre that coincides with
        // the origin, which would make the score divide by zero.
        if (dot <= 0.0f) {
            continue;
        }
        // Closer and better aligned controls score higher.
        const float score = dot / toCandidate.sqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return wrap && !best ? furthest : best;
}

// Explicit mode returns the assigned control, even if empty, without searching. Otherwise the mode
// is tested as bits, so a mode that contains the horizontal bit among others also searches. Left
// is taken relative to this control's own rotation, and the other three directions work the same
// way.
Ref<Selectable> Selectable::FindSelectableOnLeft() const {
    if (navigation_.mode == Navigation::Mode::Explicit) {
        return navigation_.selectOnLeft;
    }
    if ((static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Horizontal)) != 0) {
        return FindSelectable(transform()->rotation() * Vector3::left());
    }
    return {};
}

Ref<Selectable> Selectable::FindSelectableOnRight() const {
    if (navigation_.mode == Navigation::Mode::Explicit) {
        return navigation_.selectOnRight;
    }
    if ((static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Horizontal)) != 0) {
        return FindSelectable(transform()->rotation() * Vector3::right());
    }
    return {};
}

Ref<Selectable> Selectable::FindSelectableOnUp() const {
    if (navigation_.mode == Navigation::Mode::Explicit) {
        return navigation_.selectOnUp;
    }
    if ((static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Vertical)) != 0) {
        return FindSelectable(transform()->rotation() * Vector3::up());
    }
    return {};
}

Ref<Selectable> Selectable::FindSelectableOnDown() const {
    if (navigation_.mode == Navigation::Mode::Explicit) {
        return navigation_.selectOnDown;
    }
    if ((static_cast<int>(navigation_.mode) & static_cast<int>(Navigation::Mode::Vertical)) != 0) {
        return FindSelectable(transform()->rotation() * Vector3::down());
    }
    return {};
}

// The order of the checks is the priority: disabled hides everything else, and a press outranks
// selection, which outranks hovering.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (isPointerDown_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (isPointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::Navigate(AxisEventData& eventData, const Ref<Selectable>& target) {
    // With no active target the event data is left untouched, so the selection stays where it is.
    if (target && target->IsActive()) {
        eventData.SetSelectedObject(target->gameObject());
    }
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case MoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case MoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case MoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case MoveDirection::None:
            break;
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    auto system = EventSystem::current();
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None && system) {
        system->SetSelectedGameObject(gameObject(), eventData);
    }
    // Set even when the control is not interactable; the state still reads as disabled because
    // that is checked first.
    isPointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    isPointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
}

void Selectable::OnEnable() {
    auto& list = enabledSelectables.Get();
    list.emplace_back(this);
    // Selection may have changed while the control was disabled, so the flag is read afresh from
    // the event system.
    hasSelection_ = IsSelectedByCurrent(*gameObject());
    isPointerDown_ = false;
}

void Selectable::OnDisable() {
    auto& list = enabledSelectables.Get();
    // Also sweeps out references that have gone empty, so the list does not fill up with dead
    // entries.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Selectable>& entry) { return !entry || entry.Get() == this; }),
               list.end());
    // Clearing the flags here keeps a control disabled in mid-press or under the pointer from
    // returning with a stale state.
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
}

}  // namespace corvane::platform
