#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace corvane {

// Base of the components that react to their button's click: listens while enabled, calls OnClick.
class ButtonClickListener : public platform::Behaviour {
public:
    // Found on this object at awake when content left it unset.
    platform::Ref<platform::Button> Button;

    virtual void OnClick() = 0;

    void Awake() override;
    // Enabling without a button raises a null-reference error.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvane
