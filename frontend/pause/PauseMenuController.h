#pragma once

#include <memory>
#include <vector>

#include "frontend/menu/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputActionReference.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"

namespace corvane {

// Opens the pause menu (its root first, then the pause menu on top) from the pause action, from a lost
// controller and from the store overlay, and closes every menu from the pause action or from back while the
// pause menu is on top. Freezing the game is the pause page's business, not this one's.
class PauseMenuController : public platform::Behaviour {
public:
    // Enabled by this component and left enabled when it is disabled.
    platform::Ref<platform::InputActionReference> PauseAction;
    // Enabled by whoever owns the UI actions.
    platform::Ref<platform::InputActionReference> BackAction;
    platform::Ref<Menu> PauseRootMenu;
    platform::Ref<Menu> PauseMenu;
    // While one of these is the top menu, Close does nothing (a confirmation popup must be answered).
    std::vector<platform::Ref<Menu>> BlockingMenus;

    // Enables the pause action (a null-reference error without one), then listens for device changes.
    void OnEnable() override;
    void OnDisable() override;
    // At most one of: the pause action toggles; else back closes while the pause menu is on top.
    void Update() override;

    // A disconnected device pauses a game that shows no menu.
    void OnDeviceChange(const std::shared_ptr<platform::InputDevice>& device, platform::InputDeviceChange change);

    void Toggle();
    // Queues the root and then the pause menu, so they open on two consecutive stack updates. An unset root
    // raises a null-reference error before anything is queued; an unset pause menu raises it after the root.
    void Open();
    void Back();
    void Close();

private:
    platform::Subscription deviceChange_;
};

}  // namespace corvane
