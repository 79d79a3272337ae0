#pragma once

#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace corvane::platform {

// A selectable that raises `onClick` when clicked with the left button or submitted, while it is active
// and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    SceneEvent<>& onClick() { return onClick_; }
    const SceneEvent<>& onClick() const { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();

    SceneEvent<> onClick_ = SceneEvent<>::Empty();
};

}  // namespace corvane::platform
