/*
 * Tracks which event system is current and which object is selected, and sends navigation events
 * to that object. Enabled systems sit in one shared list whose front is the current one; enabling
 * appends, disabling removes, and SetCurrent moves a system to the front. Selection changes,
 * including those made through BaseEventData, end in the two-argument SetSelectedGameObject, which
 * notifies the old object and then the new one.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/ui/ExecuteEvents.h"

namespace corvane::platform {

namespace {
StaticHolder<std::vector<Ref<EventSystem>>> enabledSystems;

void Forget(std::vector<Ref<EventSystem>>& systems, const EventSystem& system) {
    // Drops empty references along with `system`, so adding it afterwards cannot leave a
    // duplicate.
    systems.erase(std::remove_if(systems.begin(), systems.end(),
                                 [&system](const Ref<EventSystem>& entry) { return !entry || entry.Get() == &system; }),
                  systems.end());
}
}  // namespace

Ref<GameObject> BaseEventData::selectedObject() const {
    return eventSystem_ ? eventSystem_->currentSelectedGameObject() : Ref<GameObject>();
}

void BaseEventData::SetSelectedObject(const Ref<GameObject>& object) {
    if (eventSystem_) {
        eventSystem_->SetSelectedGameObject(object, *this);
    }
}

// The current selection and the selecting guard are not copied, so a copy starts with its own.
EventSystem::EventSystem(const EventSystem& other)
    : UIBehaviour(other),
      firstSelected_(other.firstSelected_),
      sendNavigationEvents_(other.sendNavigationEvents_),
      pixelDragThreshold_(other.pixelDragThreshold_) {}

Ref<EventSystem> EventSystem::current() {
    auto& systems = enabledSystems.Get();
    return systems.empty() ? Ref<EventSystem>() : systems.front();
}

void EventSystem::SetCurrent(const Ref<EventSystem>& eventSystem) {
    auto& systems = enabledSystems.Get();
    if (!eventSystem) {
        // An empty reference leaves the current system in place.
        return;
    }
    Forget(systems, *eventSystem);
    // With A and B enabled in that order, A is current; SetCurrent(B) makes the list B, A, and
    // disabling B makes A current again.
    systems.insert(systems.begin(), eventSystem);
}

void EventSystem::OnEnable() {
    auto& systems = enabledSystems.Get();
    Forget(systems, *this);
    systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    Forget(enabledSystems.Get(), *this);
}

void EventSystem::Start() {
    // A selection made before Start takes precedence over the configured first one.
    if (firstSelected_ && !currentSelected_) {
        SetSelectedGameObject(firstSelected_);
    }
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected) {
    BaseEventData data{Ref<EventSystem>(this)};
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected, BaseEventData& pointer) {
    // Select and deselect handlers run inside this method; a handler that tries to change the
    // selection on this system is refused here, which prevents recursion and a half-finished
    // change.
    if (alreadySelecting_) {
        Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("null")) +
                            " while already selecting an object.",
                        this);
        return;
    }
    // Selecting the same object again sends no events.
    if (selected == currentSelected_) {
        return;
    }
    alreadySelecting_ = true;
    const Ref<GameObject> previous = currentSelected_;
    ExecuteEvents::Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(pointer); });
    // Assigned between the two calls: OnDeselect handlers still see the old object as selected,
    // while OnSelect handlers see the new one.
    currentSelected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnSelect(pointer); });
    alreadySelecting_ = false;
}

bool EventSystem::SendMove(MoveDirection direction) {
    // With navigation events off or nothing selected, no event is sent and the result is false;
    // submit and cancel follow the same rule.
    if (!sendNavigationEvents_ || !currentSelected_) {
        return false;
    }
    AxisEventData data{Ref<EventSystem>(this)};
    data.moveDir = direction;
    switch (direction) {
        case MoveDirection::Left:
            data.moveVector = Vector2(-1, 0);
            break;
        case MoveDirection::Up:
            // Up is positive y.
            data.moveVector = Vector2(0, 1);
            break;
        case MoveDirection::Right:
            data.moveVector = Vector2(1, 0);
            break;
        case MoveDirection::Down:
            data.moveVector = Vector2(0, -1);
            break;
        case MoveDirection::None:
            break;
    }
    return ExecuteEvents::Execute<IMoveHandler>(currentSelected_, [&](IMoveHandler& h) { h.OnMove(data); });
}

bool EventSystem::SendSubmit() {
    if (!sendNavigationEvents_ || !currentSelected_) {
        return false;
    }
    BaseEventData data{Ref<EventSystem>(this)};
    return ExecuteEvents::Execute<ISubmitHandler>(currentSelected_, [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

bool EventSystem::SendCancel() {
    if (!sendNavigationEvents_ || !currentSelected_) {
        return false;
    }
    BaseEventData data{Ref<EventSystem>(this)};
    return ExecuteEvents::Execute<ICancelHandler>(currentSelected_, [&](ICancelHandler& h) { h.OnCancel(data); });
}

}  // namespace corvane::platform
