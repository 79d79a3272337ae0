/*
 * Checks how InputDeviceTracker derives the current device and its kind from input events and
 * announces switches through DeviceChanged. A device takes over when its kind differs from the
 * current one, and a whole-state event must also rise above a noise threshold. The tests send
 * input through InputDriver, run a tick to have it processed, and then read the static accessors.
 * The last test follows a switch further, through a listening component into the cursor locks.
 */
#include "foundation/input/InputDeviceTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/input/CursorLockManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/input/Joystick.h"
#include "platform/input/Sensor.h"
#include "platform/system/Cursor.h"
#include "tests/foundation/input/InputServiceFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputDeviceTrackerTest : public InputServiceFixture {
protected:
    // The recorder subscribes before MakeServices creates the tracker, so no change can slip past
    // it.
    InputDeviceTrackerTest() : changes(InputDeviceTracker::DeviceChanged) { MakeServices(); }

    EventRecorder<const std::shared_ptr<InputDevice>&, DeviceKind> changes;
};

TEST_F(InputDeviceTrackerTest, ClassifiesByDeviceClass) {
    // Null counts as Other and is not an error. A TouchpadGamepad is a Gamepad, while a Joystick
    // is not. The devices are never added to the input system, so the class alone decides.
    const std::pair<std::shared_ptr<InputDevice>, DeviceKind> cases[] = {
        {nullptr, DeviceKind::Other},
        {std::make_shared<Keyboard>(), DeviceKind::KeyboardMouse},
        {std::make_shared<Mouse>(), DeviceKind::KeyboardMouse},
        {std::make_shared<Gamepad>(), DeviceKind::Gamepad},
        {std::make_shared<TouchpadGamepad>(), DeviceKind::Gamepad},
        {std::make_shared<Joystick>(), DeviceKind::Other},
        {std::make_shared<Pen>(), DeviceKind::Other},
        {std::make_shared<Touchscreen>(), DeviceKind::Other},
        {std::make_shared<Accelerometer>(), DeviceKind::Other},
    };
    for (const auto& [device, kind] : cases) {
        EXPECT_EQ(InputDeviceTracker::ClassifyDevice(device.get()), kind) << (device ? device->layout() : "none");
    }
}

TEST_F(InputDeviceTrackerTest, RealInputFromAnotherKindSwitchesAndStickNoiseDoesNot) {
    // Before any input there is no device and the kind is Other, so the first gamepad press
    // already counts as a switch.
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), nullptr);
    EXPECT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::Other);

    InputDriver::Press(Pad("buttonSouth"));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), gamepad);
    ASSERT_EQ(changes.Count(), 1u);
    EXPECT_EQ(changes.Last(), std::make_tuple(std::shared_ptr<InputDevice>(gamepad), DeviceKind::Gamepad));
    EXPECT_TRUE(log().Contains(LogType::Log, "Input device kind changed to Gamepad"));

    InputDriver::Move(MouseControl("delta"), Vector2(3.0f, 0.0f));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::KeyboardMouse);
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), mouse);

    InputDriver::Set(Pad("leftStick"), Vector2(0.0005f, 0.0f));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::KeyboardMouse) << "noise below the threshold";

    // Keyboard and mouse share one kind, so the mouse stays current although a key was pressed,
    // and no event is raised. The two recorded changes are the gamepad's and the mouse's.
    // CurrentDevice therefore does not tell which of the two was used last.
    InputDriver::Press(Key("a"));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), mouse) << "another device of the current kind is no switch";
    EXPECT_EQ(changes.Count(), 2u);
}

TEST_F(InputDeviceTrackerTest, ASecondGamepadDoesNotTakeOverAndATouchscreenSwitchesToOther) {
    auto second = InputSystem::AddDevice<Gamepad>();
    auto touch = InputSystem::AddDevice<Touchscreen>();
    InputDriver::Press(Pad("buttonEast"));
    Tick();
    InputDriver::Press(second->GetChildControl("buttonEast"));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), gamepad);

    // The keyboard takes over first so that the touchscreen has a different kind to replace.
    InputDriver::Press(Key("space"));
    Tick();
    InputDriver::Press(touch->GetChildControl("press"));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::Other);
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), touch);
}

TEST_F(InputDeviceTrackerTest, EventsWithoutAWholeStateSwitchAtOnce) {
    // None of these events is checked against the noise threshold: the trigger delta carries 0.0,
    // and the text and configuration events carry no control value, yet each one switches.
    const std::function<void()> sends[] = {
        [this] { InputDriver::SendDeltaState(Pad("leftTrigger"), 0.0f); },
        [this] { InputDriver::SendText(*gamepad, U'x'); },
        [this] { InputDriver::SendConfigurationChange(*gamepad); },
    };
    for (const auto& send : sends) {
        // Every round first returns to the keyboard. Without that, the second round would start
        // with the gamepad current and prove nothing.
        InputDriver::Press(Key("space"));
        Tick();
        ASSERT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::KeyboardMouse);
        // Without the release, the next round's press would not change the key's state.
        InputDriver::Release(Key("space"));
        send();
        Tick();
        EXPECT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::Gamepad);
    }
}

TEST_F(InputDeviceTrackerTest, ADisabledTrackerIgnoresInputAndARemovedDeviceStaysCurrent) {
    InputDriver::Press(Pad("buttonSouth"));
    Tick();
    // The tracker keeps its reference after removal, so CurrentDevice can return a disconnected
    // device until another kind takes over.
    InputSystem::RemoveDevice(*gamepad);
    EXPECT_EQ(InputDeviceTracker::CurrentDevice(), gamepad);

    tracker->SetEnabled(false);
    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::Gamepad);

    // A disabled tracker still answers with its last kind, but with the tracker destroyed the
    // static accessor throws instead of returning a default.
    Object::DestroyImmediate(tracker.Get());
    EXPECT_THROW(InputDeviceTracker::CurrentKind(), NullReferenceError);
}

// What the front end's cursor-for-device component does: a priority-10 lock that follows the device kind.
class CursorForDevice : public Behaviour {
public:
    // The subscription lasts as long as the component is enabled, so the event does not call into
    // a disabled one.
    void OnEnable() override { InputDeviceTracker::DeviceChanged.Add(this, &CursorForDevice::OnDeviceChanged); }
    void OnDisable() override { InputDeviceTracker::DeviceChanged.Remove(this, &CursorForDevice::OnDeviceChanged); }
    void OnDeviceChanged(const std::shared_ptr<InputDevice>&, DeviceKind kind) {
        // The old lock must go first. An owner holds one request at a time, so AddLock alone would
        // be refused with a warning and the previous mode would stay. On the first change there is
        // nothing to remove, which is silent.
        CursorLockManager::RemoveLock(this);
        CursorLockManager::AddLock(this, kind == DeviceKind::Gamepad ? CursorLockMode::Locked : CursorLockMode::None,
                                   10);
    }
};

TEST_F(InputDeviceTrackerTest, DeviceChangesDriveTheCursorThroughLocks) {
    MakeComponent<CursorLockManager>("Cursor Locks");
    auto camera = MakeObject("Camera");
    // This lock at priority 1 applies until the component makes its first request at 10. Mouse
    // movement then brings None at 10, which beats Locked at 1 and frees the cursor.
    CursorLockManager::AddLock(camera, CursorLockMode::Locked, 1);
    MakeComponent<CursorForDevice>("Cursor For Device");

    InputDriver::Move(MouseControl("delta"), Vector2(1.0f, 1.0f));
    Tick();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());

    // A deflection of 0.5 is well above the noise, so the gamepad takes over and the priority-10
    // request becomes Locked.
    InputDriver::Set(Pad("rightStick"), Vector2(0.5f, 0.0f));
    Tick();
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

}  // namespace
}  // namespace corvane::testing
