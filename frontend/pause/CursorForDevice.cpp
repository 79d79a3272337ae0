/*
 * Turns menu notifications and input device changes into a cursor lock owned by this component.
 * Opening subscribes and applies the current device; later changes arrive through the callback and
 * end in the same Apply. Closing or disabling ends the subscription and removes the lock. The
 * methods for scene events act on that same lock, so while subscribed the next device change
 * overrides what they set.
 */
#include "frontend/pause/CursorForDevice.h"

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputDeviceTracker.h"
#include "platform/system/Cursor.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr std::int32_t kStartOpen = 1;

void ReplaceLock(CursorForDevice& owner, CursorLockMode mode) {
    const Ref<Object> self(&owner);
    // Removing the owner's lock first keeps a change of mode from adding a second lock beside the
    // old one.
    CursorLockManager::RemoveLock(self);
    CursorLockManager::AddLock(self, mode, CursorForDevice::kPriority);
}

}  // namespace

void CursorForDevice::OnMenuStartState(std::int32_t startState) {
    if (startState == kStartOpen) {
        Subscribe();
    }
}

void CursorForDevice::OnMenuOpened() {
    Subscribe();
}

void CursorForDevice::OnMenuClosed() {
    Unsubscribe();
}

void CursorForDevice::OnDisable() {
    Unsubscribe();
}

void CursorForDevice::Subscribe() {
    // Replacing the one subscription: a duplicate would keep taking the cursor after the close.
    deviceChanged_ = InputDeviceTracker::DeviceChanged.Subscribe(this, &CursorForDevice::OnDeviceKindChanged);
    // Subscribing alone would leave the cursor as it was until the next device change, so the
    // device already in use is applied right away.
    Apply(InputDeviceTracker::ClassifyDevice(InputDeviceTracker::CurrentDevice().get()));
}

void CursorForDevice::Unsubscribe() {
    deviceChanged_.Reset();
    CursorLockManager::RemoveLock(Ref<Object>(this));
}

void CursorForDevice::OnDeviceKindChanged(const std::shared_ptr<InputDevice>&, DeviceKind kind) {
    Apply(kind);
}

void CursorForDevice::Apply(DeviceKind kind) {
    ReplaceLock(*this, kind == DeviceKind::Gamepad ? CursorLockMode::Locked : CursorLockMode::None);
}

void CursorForDevice::FreeCursor() {
    ReplaceLock(*this, CursorLockMode::None);
}

void CursorForDevice::LockCursor() {
    ReplaceLock(*this, CursorLockMode::Locked);
}

void CursorForDevice::ReleaseCursor() {
    CursorLockManager::RemoveLock(Ref<Object>(this));
}

}  // namespace corvane
