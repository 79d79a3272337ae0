#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

class EventSystem;
class Camera;

// Directions of a navigation move, with the engine's values.
enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// What every UI event carries: the event system and a used flag. Setting the selected object goes through
// the event system.
class BaseEventData {
public:
    explicit BaseEventData(Ref<EventSystem> eventSystem = {}) : eventSystem_(std::move(eventSystem)) {}
    virtual ~BaseEventData() = default;

    Ref<EventSystem> eventSystem() const { return eventSystem_; }
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    Ref<GameObject> selectedObject() const;
    void SetSelectedObject(const Ref<GameObject>& object);

private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

// A navigation move.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
};

// A pointer press, drag or scroll.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace corvane::platform
