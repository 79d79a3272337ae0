#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/hover/IInteractable.h"
#include "puzzle/signals/TimedSwitch.h"

namespace corvane {

// A button the player presses with the use action. Every press turns it on for its duration and is announced
// for this button and, class-wide, for any button. A disabled button still takes presses (and then stays on,
// its countdown running only in enabled updates).
class PushButton : public TimedSwitch, public IInteractable {
public:
    // Every press of any push button; subscribers add and remove their handlers on the field.
    static platform::StaticEvent<> AnyPressed;
    // Every press of this button.
    platform::Event<PushButton&> Pressed;
    // Shown while the button is hovered and off; may be empty.
    platform::Ref<platform::GameObject> highlight;

    void Press();

    void Interact() override { Press(); }
    bool IsHoverable() const override { return true; }
    void SetHovered(bool hovered) override;
};

}  // namespace corvane
