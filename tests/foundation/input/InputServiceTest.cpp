/*
 * Checks the static input queries and switches against simulated devices: a test changes a control
 * through InputDriver, advances a frame with Tick and then reads the result. MakeServices runs in
 * the test class constructor, so the service and the tracker are there before the test body, and
 * tests that need them gone destroy them by hand. Held controls, enabled maps and the current
 * device kind carry over from step to step inside a test, so the order of presses, ticks and
 * releases matters.
 */
#include "foundation/input/InputService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/input/InputActionReference.h"
#include "tests/foundation/input/InputServiceFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputServiceTest : public InputServiceFixture {
protected:
    InputServiceTest() { MakeServices(); }
};

TEST_F(InputServiceTest, EachButtonActionTriggersOnlyInTheFrameItIsPressed) {
    struct Case {
        const char* control;
        bool onGamepad;
        std::function<bool()> query;
    };
    // Jump and Exchange are listed twice, once for keyboard or mouse and once for the gamepad, so
    // both bindings of the same action are covered.
    const Case cases[] = {
        {"space", false, InputService::JumpTriggered},
        {"buttonSouth", true, InputService::JumpTriggered},
        {"e", false, InputService::UseTriggered},
        {"leftTrigger", true, InputService::MarkTriggered},
        {"leftButton", false, InputService::ExchangeTriggered},
        {"rightTrigger", true, InputService::ExchangeTriggered},
        {"q", false, InputService::ExtraTriggered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Among the entries that are not on the gamepad, "leftButton" is the one taken from the
        // mouse; another mouse control in the table would need its name tested here too, or it
        // would be looked up as a key.
        InputControl& control = c.onGamepad                              ? Pad(c.control)
                                : std::string(c.control) == "leftButton" ? MouseControl(c.control)
                                                                         : Key(c.control);
        InputDriver::Press(control);
        Tick();
        EXPECT_TRUE(c.query());
        // Each bool counts as 0 or 1, so the sum is the number of actions that fired. With the
        // expected action among them, a sum of 1 means that none of the other four did.
        const int triggered = InputService::JumpTriggered() + InputService::UseTriggered() +
                              InputService::MarkTriggered() + InputService::ExchangeTriggered() +
                              InputService::ExtraTriggered();
        EXPECT_EQ(triggered, 1) << "one action per control";
        Tick();
        EXPECT_FALSE(c.query()) << "held, not pressed again";
        // The control must be up again before the next case. If space stayed down, Jump would
        // already be held when buttonSouth is tried.
        InputDriver::Release(control);
        Tick();
    }
}

TEST_F(InputServiceTest, PressedThisFrameNeedsTheActuationPointWhileTriggeredFollowsEveryChange) {
    // Menus test their own references for a press; a value action performs on any change below that point.
    auto move = InputActionReference::Create(Action("Move"));
    // A push of 0.4 moves the value off zero, so the action triggers, but it is too small to count
    // as a press. The push to 1.0 below crosses that point and counts for one frame.
    InputDriver::Set(Pad("leftStick"), Vector2(0.0f, 0.4f));
    Tick();
    EXPECT_GT(InputService::MoveValue().y, 0.0f);
    EXPECT_TRUE(Action("Move")->triggered());
    EXPECT_FALSE(InputService::WasPressedThisFrame(move));

    InputDriver::Set(Pad("leftStick"), Vector2(0.0f, 1.0f));
    Tick();
    EXPECT_TRUE(InputService::WasPressedThisFrame(move));
    Tick();
    EXPECT_FALSE(InputService::WasPressedThisFrame(move));
    EXPECT_EQ(InputService::MoveValue(), Vector2(0.0f, 1.0f));
}

TEST_F(InputServiceTest, WasPressedThisFrameIsFalseForMissingReferencesAndNeedsNoService) {
    auto jump = InputActionReference::Create(Action("Jump"));
    auto destroyed = InputActionReference::Create(Action("Jump"));
    Object::DestroyImmediate(destroyed.Get());
    auto empty = InputActionReference::Create(nullptr);
    // Destroyed before the key goes down, so the Jump action is off when space is pressed. The
    // jump reference still reaches its action afterwards, which lets the test enable it by hand
    // further down.
    Object::DestroyImmediate(service.Get());

    InputDriver::Press(Key("space"));
    Tick();
    // Three ways to have no usable action: a reference never set, one whose object was destroyed,
    // and one made around a null action. Each must give false and not raise.
    EXPECT_FALSE(InputService::WasPressedThisFrame({}));
    EXPECT_FALSE(InputService::WasPressedThisFrame(destroyed));
    EXPECT_FALSE(InputService::WasPressedThisFrame(empty));
    EXPECT_FALSE(InputService::WasPressedThisFrame(jump)) << "the service's maps went off with it";

    jump->action()->Enable();
    // Space is still held from the first half, so the enabled action needs a release and a new
    // press before it can report one.
    InputDriver::Release(Key("space"));
    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_TRUE(InputService::WasPressedThisFrame(jump));
}

TEST_F(InputServiceTest, GameplayLookAndUiSwitches) {
    InputService::SetGameplayInputEnabled(false);
    // Both keys go down while gameplay input is off and stay down, so the movement seen after
    // switching it on comes from a key that was already held.
    InputDriver::Press(Key("space"));
    InputDriver::Press(Key("w"));
    Tick();
    EXPECT_FALSE(InputService::JumpTriggered());
    EXPECT_EQ(InputService::MoveValue(), Vector2::zero());

    InputService::SetGameplayInputEnabled(true);
    Tick();
    EXPECT_EQ(InputService::MoveValue(), Vector2(0.0f, 1.0f)) << "a held key counts once the map is back";

    // Look is switched as a single action while Move in the same check stays on. The flags are
    // read without a Tick because the switches act at once.
    InputService::SetLookEnabled(false);
    EXPECT_FALSE(Action("Look")->enabled());
    EXPECT_TRUE(Action("Move")->enabled());
    InputService::SetLookEnabled(true);
    EXPECT_TRUE(Action("Look")->enabled());

    EXPECT_FALSE(Action("Submit")->enabled()) << "nothing enables the UI map by default";
    InputService::SetUiInputEnabled(true);
    EXPECT_TRUE(Action("Submit")->enabled());
    InputService::SetUiInputEnabled(false);
    EXPECT_FALSE(Action("Navigate")->enabled());
}

TEST_F(InputServiceTest, DisablingTheServiceSwitchesEveryMapOffAndEnablingOnlyTheGameplayMap) {
    // With the UI map on first, disabling has two maps to switch off, and enabling again shows
    // that the earlier UI setting is not restored.
    InputService::SetUiInputEnabled(true);
    service->SetEnabled(false);
    EXPECT_FALSE(Action("Jump")->enabled());
    EXPECT_FALSE(Action("Submit")->enabled());
    service->SetEnabled(true);
    EXPECT_TRUE(Action("Jump")->enabled());
    EXPECT_FALSE(Action("Submit")->enabled());
}

TEST_F(InputServiceTest, GamepadLookIsScaledByTheFrameTimeAndMouseLookIsNot) {
    InputDriver::Set(Pad("rightStick"), Vector2(1.0f, 0.0f));
    // Frame times of 1/64 and 1/32 are exact in binary, so the scaling adds no rounding of its
    // own. The second tick lasts twice as long with the stick unmoved, so the look value must
    // double.
    Tick(1, 1.0f / 64.0f);
    ASSERT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::Gamepad);
    const float full = Action("Look")->ReadValue<Vector2>().x;
    EXPECT_GT(full, 1.0f);
    EXPECT_FLOAT_EQ(InputService::LookValue().x, full / 64.0f);
    Tick(1, 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(InputService::LookValue().x, full / 32.0f);

    // The stick goes back to zero so that the mouse alone feeds Look and the tracker can change
    // over to it.
    InputDriver::Set(Pad("rightStick"), Vector2::zero());
    InputDriver::Move(MouseControl("delta"), Vector2(20.0f, 0.0f));
    Tick(1, 1.0f / 32.0f);
    ASSERT_EQ(InputDeviceTracker::CurrentKind(), DeviceKind::KeyboardMouse);
    EXPECT_EQ(InputService::LookValue(), Action("Look")->ReadValue<Vector2>());
    EXPECT_GT(InputService::LookValue().x, 0.0f);
}

TEST_F(InputServiceTest, QueriesWithoutTheirServicesRaiseNullReferenceErrors) {
    // The tracker goes first to tell the two dependencies apart: LookValue needs it, while
    // MoveValue keeps working until the service is destroyed as well.
    Object::DestroyImmediate(tracker.Get());
    EXPECT_THROW(InputService::LookValue(), NullReferenceError);
    EXPECT_NO_THROW(InputService::MoveValue());

    Object::DestroyImmediate(service.Get());
    EXPECT_THROW(InputService::MoveValue(), NullReferenceError);
    EXPECT_THROW(InputService::JumpTriggered(), NullReferenceError);
    EXPECT_THROW(InputService::SetGameplayInputEnabled(true), NullReferenceError);
    EXPECT_THROW(InputService::StartRebinding("Jump", 0, true), NullReferenceError);
    EXPECT_THROW(InputService::ResetBinding("Jump", 0), NullReferenceError);
}

TEST_F(InputServiceTest, ASecondServiceIsNotRegisteredButRunsItsOwnActions) {
    auto second = MakeComponent<InputService>("Second Input Service");
    EXPECT_EQ(InputService::Instance(), service);
    std::shared_ptr<InputAction> secondJump;
    // FindAction hands the action back through its last argument. A pointer different from the
    // first service's Jump shows that the two do not share their actions.
    second->FindAction("Jump", 0, secondJump);
    EXPECT_NE(secondJump, Action("Jump"));
    EXPECT_TRUE(secondJump->enabled());
}

}  // namespace
}  // namespace corvane::testing
