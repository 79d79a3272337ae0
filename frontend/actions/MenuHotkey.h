#pragma once

#include "frontend/menu/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/InputActionReference.h"

namespace corvane {

// A key that acts as back first and otherwise opens its menu (for example the options hotkey).
class MenuHotkey : public platform::Behaviour {
public:
    platform::Ref<platform::InputActionReference> Action;
    platform::Ref<corvane::Menu> Menu;

    // Enables the action (a null-reference error without one).
    void OnEnable() override;
    void Update() override;

    // The menu stack's back request; when nothing consumed it, opens the menu (when one is set and alive).
    void Trigger();
};

}  // namespace corvane
