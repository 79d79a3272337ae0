#pragma once

#include <cstdint>
#include <memory>

#include "foundation/input/DeviceKind.h"
#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputDevice.h"

namespace corvane {

// While its page is shown, frees the cursor for keyboard and mouse and locks it for a gamepad, following the
// device the player uses. It is its own owner of one cursor lock at kPriority, above the level flow's loading
// lock, so a shown page decides the cursor while a level loads behind it.
class CursorForDevice : public platform::Behaviour,
                        public IMenuStartStateHandler,
                        public IMenuOpenedHandler,
                        public IMenuClosedHandler {
public:
    static constexpr int kPriority = 10;

    // A page that starts open subscribes at once; one that starts closed waits for its opening.
    void OnMenuStartState(std::int32_t startState) override;
    void OnMenuOpened() override;
    void OnMenuClosed() override;
    void OnDisable() override;

    // Follows the device tracker and applies its current device's kind (a null-reference error without a live
    // tracker). Subscribing again while subscribed keeps a single subscription.
    void Subscribe();
    // Stops following and drops the lock.
    void Unsubscribe();
    void OnDeviceKindChanged(const std::shared_ptr<platform::InputDevice>& device, DeviceKind kind);
    // Replaces the lock: locked for a gamepad, free for every other kind.
    void Apply(DeviceKind kind);

    // Targets for scene events.
    void FreeCursor();
    void LockCursor();
    void ReleaseCursor();

private:
    platform::Subscription deviceChanged_;
};

}  // namespace corvane
