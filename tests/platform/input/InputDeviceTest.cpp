/*
 * Adds, connects and unplugs simulated devices and checks their names, the change notifications,
 * the raw input events and the frame in which scheduled input lands. What InputDriver sends waits
 * for the input step inside Tick, whereas AddDevice and RemoveDevice on InputSystem act at once.
 * Listeners on onEvent see an event before it alters any control, and the last test uses that to
 * ask each event which controls it is about to change. Those listeners capture locals of their
 * test and are removed before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/input/Joystick.h"
#include "platform/input/Sensor.h"
#include "tests/platform/input/InputFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputDeviceTest : public InputFixture {};

std::vector<std::string> Paths(const std::vector<InputControl*>& controls) {
    std::vector<std::string> paths;
    for (const InputControl* control : controls) {
        paths.push_back(control->path());
    }
    return paths;
}

TEST_F(InputDeviceTest, DevicesAreNamedByLayoutAndTypedByClass) {
    auto second = InputSystem::AddDevice<Gamepad>();
    auto family = InputSystem::AddDevice<TouchpadGamepad>();
    auto joystick = InputSystem::AddDevice<Joystick>("Stick");
    EXPECT_EQ(gamepad->name(), "Gamepad");
    // The second device of a layout gets a number after the name, starting at 1, so that paths
    // stay distinct.
    EXPECT_EQ(second->name(), "Gamepad1");
    EXPECT_EQ(family->name(), "TouchpadGamepad");
    EXPECT_EQ(joystick->name(), "Stick");
    // Three devices come from the fixture (keyboard, mouse and gamepad) and three are added above.
    EXPECT_EQ(InputSystem::devices().size(), 6u);

    const std::shared_ptr<InputDevice> device = family;
    EXPECT_NE(std::dynamic_pointer_cast<Gamepad>(device), nullptr) << "the family is a gamepad too";
    EXPECT_TRUE(device->IsLayout("Gamepad"));
    EXPECT_EQ(device->layout(), "TouchpadGamepad");
    EXPECT_NE(std::dynamic_pointer_cast<Pointer>(std::shared_ptr<InputDevice>(mouse)), nullptr);

    EXPECT_EQ(Key("space").ToString(), "Key:/Keyboard/space");
    EXPECT_EQ(Pad("leftStick/up").path(), "/Gamepad/leftStick/up");
    EXPECT_THROW(keyboard->GetChildControl("warpDrive"), ArgumentError);
}

TEST_F(InputDeviceTest, ConnectionChangesAreNotifiedInTheInputStep) {
    EventRecorder<const std::shared_ptr<InputDevice>&, InputDeviceChange> changes(InputSystem::onDeviceChange);
    auto pad = InputDriver::Connect<TouchpadGamepad>();
    InputDriver::Disconnect(*gamepad);
    // Both changes are still waiting for the input step, so nothing has been notified yet.
    EXPECT_EQ(changes.Count(), 0u);

    Tick();
    ASSERT_EQ(changes.Count(), 2u);
    EXPECT_EQ(std::get<0>(changes.Calls()[0]), pad);
    EXPECT_EQ(std::get<1>(changes.Calls()[0]), InputDeviceChange::Added);
    EXPECT_EQ(std::get<1>(changes.Calls()[1]), InputDeviceChange::Disconnected);
    // Pins the number behind the enumerator as well, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(InputDeviceChange::Disconnected), 2);
    EXPECT_FALSE(gamepad->added());
    EXPECT_EQ(InputSystem::devices().back(), pad);

    InputDriver::Press(Pad("buttonSouth"));  // an unplugged pad sends nothing
    InputDriver::Reconnect(*gamepad);
    Tick();
    EXPECT_EQ(std::get<1>(changes.Last()), InputDeviceChange::Reconnected);
    EXPECT_EQ(gamepad->name(), "Gamepad");
    // The press sent while the pad was unplugged was dropped, not saved up for the reconnection.
    EXPECT_FALSE(Pad("buttonSouth").isPressed());

    InputSystem::RemoveDevice(*pad);
    EXPECT_EQ(std::get<1>(changes.Last()), InputDeviceChange::Removed);
    // Removing a device twice is allowed and silent: the count stays at added, disconnected,
    // reconnected and removed.
    InputSystem::RemoveDevice(*pad);
    EXPECT_EQ(changes.Count(), 4u);
}

TEST_F(InputDeviceTest, EventListenersSeeEveryKindBeforeItApplies) {
    // Copies out what the test needs during the callback, including the space key's value at that
    // moment.
    struct Seen {
        std::string type;
        std::string device;
        float spaceBefore;
    };
    std::vector<Seen> seen;
    int key = 0;
    InputSystem::onEvent.Add(&key, [&](InputEventPtr event, const std::shared_ptr<InputDevice>& device) {
        seen.push_back({event.type().ToString(), device->name(), Key("space").ReadValue<float>()});
    });

    InputDriver::Press(Key("space"));
    InputDriver::SendDeltaState(MouseControl("position"), Vector2(10.0f, 20.0f));
    InputDriver::SendText(*keyboard, U'x');
    InputDriver::SendConfigurationChange(*keyboard);
    Tick();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].type, "STAT");
    EXPECT_EQ(seen[0].spaceBefore, 0.0f) << "listeners run before the state changes";
    EXPECT_EQ(seen[1].type, "DLTA");
    EXPECT_EQ(seen[1].device, "Mouse");
    EXPECT_EQ(seen[2].type, "TEXT");
    EXPECT_EQ(seen[3].type, "DCFG");
    EXPECT_EQ(MouseControl("position").ReadValue<Vector2>(), Vector2(10.0f, 20.0f));
    EXPECT_TRUE(Key("space").isPressed());
    // The event is shared by the whole input system, while the handler refers to locals of this
    // test.
    InputSystem::onEvent.Remove(&key);
}

TEST_F(InputDeviceTest, InputScheduledForAFrameWaitsForThatFramesStep) {
    // The press is due in frame 3. The button goes down in frame 2 for two frames, so it is down
    // in frames 2 and 3 and released in frame 4.
    InputDriver::Press(Key("space"), 3);
    InputDriver::Hold(Pad("buttonEast"), 2, 2);
    Tick(2);
    EXPECT_FALSE(Key("space").isPressed());
    EXPECT_TRUE(Pad("buttonEast").isPressed());
    Tick();
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_TRUE(Key("space").wasPressedThisFrame());
    EXPECT_TRUE(Pad("buttonEast").isPressed());
    Tick();
    EXPECT_TRUE(Pad("buttonEast").wasReleasedThisFrame());
    EXPECT_THROW(InputDriver::Set(Pad("leftStick/up"), 1.0f), ArgumentError) << "computed from the stick's y";
    EXPECT_THROW(InputDriver::Set(Pad("leftStick"), 1.0f), ArgumentError) << "a stick takes a Vector2";
}

TEST_F(InputDeviceTest, ChangedControlsAreRealLeavesPastTheThreshold) {
    auto sensor = InputSystem::AddDevice<Accelerometer>();
    // One question put to every event of a device: which controls change by more than the
    // threshold. Each event adds one list, which may be empty.
    struct Probe {
        std::shared_ptr<InputDevice> device;
        float threshold;
        std::vector<std::vector<std::string>> changed;
    };
    // The keyboard appears twice, at 0 and at 0.001, to show what the threshold alone does. The
    // expectations below pick the probes by index.
    std::vector<Probe> probes = {
        {keyboard, 0.0f, {}}, {gamepad, 0.001f, {}}, {sensor, 0.0f, {}}, {keyboard, 0.001f, {}}};
    int key = 0;
    InputSystem::onEvent.Add(&key, [&](InputEventPtr event, const std::shared_ptr<InputDevice>& device) {
        for (Probe& probe : probes) {
            if (probe.device == device) {
                probe.changed.push_back(Paths(event.EnumerateChangedControls(*device, probe.threshold)));
            }
        }
        // Picks a device that did not send the event. The cast gives both branches the common base
        // type, which the conditional needs.
        const InputDevice& other = device == keyboard ? static_cast<InputDevice&>(*gamepad) : *keyboard;
        EXPECT_TRUE(event.EnumerateChangedControls(other).empty()) << "another device's controls never change";
    });

    InputDriver::Press(Key("leftShift"));                        // not anyKey or shift: synthetic
    InputDriver::Release(Key("leftShift"));                      // a release is a change, but below any threshold
    InputDriver::Set(Pad("leftStick"), Vector2(0.0005f, 0.0f));  // stick noise
    InputDriver::Set(Pad("leftStick"), Vector2(0.0005f, 0.6f));
    InputDriver::Press(Pad("dpad/left"));  // dpad/x is synthetic
    InputDriver::Set(sensor->GetChildControl("acceleration"), Vector3(0.0f, 9.8f, 0.0f));
    InputDriver::SendText(*keyboard, U'a');
    Tick();
    using Lists = std::vector<std::vector<std::string>>;
    // One list per keyboard event: the press, the release, and the text, which changes no control.
    EXPECT_EQ(probes[0].changed, (Lists{{"/Keyboard/leftShift"}, {"/Keyboard/leftShift"}, {}}));
    // The release leaves the key at 0, which is not above 0.001, so its list is empty here
    // although the probe at 0 reports it.
    EXPECT_EQ(probes[3].changed, (Lists{{"/Keyboard/leftShift"}, {}, {}}));
    // The first stick event stays under 0.001. In the second only y is listed, since x is still at
    // the 0.0005 set before.
    EXPECT_EQ(probes[1].changed, (Lists{{}, {"/Gamepad/leftStick/y"}, {"/Gamepad/dpad/left"}}));
    EXPECT_EQ(probes[2].changed, (Lists{{}})) << "noisy sensor readings are not input";
    InputSystem::onEvent.Remove(&key);
}

}  // namespace
}  // namespace corvane::testing
