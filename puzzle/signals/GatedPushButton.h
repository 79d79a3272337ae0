#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/VisualEffect.h"
#include "player/hover/IInteractable.h"
#include "puzzle/signals/TimedSwitch.h"

namespace corvane {

// A push button that works only while it is active and enabled: a disabled one is neither highlighted nor
// pressed. Its hover shows through a switch of its visual effect.
class GatedPushButton : public TimedSwitch, public IInteractable {
public:
    // The effect graph's hover switch.
    static constexpr const char* kHoverProperty = "Hovered";

    // Every accepted press; listeners add their handlers to the field.
    platform::Event<> Pressed;
    // Must be assigned: hovering without it is a null-reference error.
    platform::Ref<platform::VisualEffect> hoverEffect;

    void Press();

    void Interact() override { Press(); }
    bool IsHoverable() const override { return isActiveAndEnabled(); }
    void SetHovered(bool hovered) override;
};

}  // namespace corvane
