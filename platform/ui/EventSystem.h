#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventData.h"
#include "platform/ui/UIBehaviour.h"

namespace corvane::platform {

// Holds the UI selection and routes navigation to it. The enabled event systems form a list; `current` is the
// first (or one moved to the front). Read `current()` as a reference: it is empty when no event system is
// enabled. Input is not read here: the input side (the host, a test) calls SendMove, SendSubmit and SendCancel.
class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);

    static Ref<EventSystem> current();
    static void SetCurrent(const Ref<EventSystem>& eventSystem);

    Ref<GameObject> currentSelectedGameObject() const { return currentSelected_; }
    Ref<GameObject> firstSelectedGameObject() const { return firstSelected_; }
    void SetFirstSelectedGameObject(const Ref<GameObject>& object) { firstSelected_ = object; }
    bool alreadySelecting() const { return alreadySelecting_; }
    bool sendNavigationEvents() const { return sendNavigationEvents_; }
    void SetSendNavigationEvents(bool send) { sendNavigationEvents_ = send; }
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int threshold) { pixelDragThreshold_ = threshold; }

    // Deselects the old object (OnDeselect), then selects the new one (OnSelect). Selecting from inside a
    // select or deselect handler is refused with an error in the log, as in the engine.
    void SetSelectedGameObject(const Ref<GameObject>& selected);
    void SetSelectedGameObject(const Ref<GameObject>& selected, BaseEventData& pointer);

    // Navigation input, sent to the selected object when navigation events are on. True when a handler ran.
    bool SendMove(MoveDirection direction);
    bool SendSubmit();
    bool SendCancel();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Ref<GameObject> currentSelected_;
    Ref<GameObject> firstSelected_;
    bool alreadySelecting_ = false;
    bool sendNavigationEvents_ = true;
    int pixelDragThreshold_ = 10;
};

}  // namespace corvane::platform
