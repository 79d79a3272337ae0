/*
 * Checks how InputService rebinds actions and keeps the result. StartRebinding disables the action
 * and waits for a control; completion applies an override, stores it in PlayerPrefs and enables
 * the action, while a cancel just enables it again. A stored key joins the map name, the action
 * name and the binding's name, or its index when it has no name. A newly made service reads these
 * keys back, so the restart tests carry state through PlayerPrefs alone, and ResetBinding clears
 * both the override and its key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/input/InputService.h"
#include "foundation/input/RebindControl.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/input/InputActionReference.h"
#include "platform/system/PlayerPrefs.h"
#include "tests/foundation/input/InputServiceFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputServiceRebindingTest : public InputServiceFixture {
protected:
    // The events are static, so the recorders can subscribe before a service exists. The services
    // must be made in the body, after the fixture has connected its devices.
    InputServiceRebindingTest() : started(InputService::RebindStarted), ended(InputService::RebindEnded) {
        MakeServices();
    }

    // Rebinds by name and answers with the control.
    void Rebind(const std::string& action, int bindingIndex, InputControl& control, bool excludeMouse = true) {
        // The press completes the rebinding in the first tick of Tap. The release in the second
        // leaves the control free, so a later press counts as a new one.
        InputService::StartRebinding(action, bindingIndex, excludeMouse);
        Tap(control);
    }

    // Destroys the service and wakes a new one, as a new run of the game would.
    void RestartService() {
        // Immediate destruction makes sure the old service is gone before the new one wakes.
        // PlayerPrefs is left alone, so stored overrides are all that carries over.
        Object::DestroyImmediate(service.Get());
        service = MakeComponent<InputService>("Input Service");
    }

    EventRecorder<const std::shared_ptr<InputAction>&, int> started;
    // Holds true for a completed rebinding and false for a cancelled one.
    EventRecorder<bool> ended;
};

TEST_F(InputServiceRebindingTest, CompletedRebindingAppliesSavesAndReenablesTheAction) {
    auto jump = Action("Jump");
    InputService::StartRebinding("Jump", 0, true);
    ASSERT_EQ(started.Count(), 1u);
    EXPECT_EQ(std::get<0>(started.Last()), jump);
    EXPECT_EQ(std::get<1>(started.Last()), 0);
    EXPECT_FALSE(jump->enabled()) << "disabled while the player picks a control";
    EXPECT_TRUE(log().Contains(LogType::Log, "Rebinding input action Jump, binding 0"));

    // A bare press instead of Tap keeps the key held, so the checks below see the very tick in
    // which the action was enabled with k as its new binding.
    InputDriver::Press(Key("k"));
    Tick();
    ASSERT_EQ(ended.Count(), 1u);
    EXPECT_TRUE(std::get<0>(ended.Last()));
    EXPECT_TRUE(jump->enabled());
    EXPECT_FALSE(InputService::JumpTriggered()) << "the press that picked the key does not also jump";
    // The key is Main, Jump and index 0, since this binding has no name. The stored path names the
    // device layout, while the log line below shows the path of the actual control.
    EXPECT_EQ(PlayerPrefs::GetString("MainJump0"), "<Keyboard>/k");
    EXPECT_TRUE(log().Contains(LogType::Log, "Rebinding of Jump completed with Key:/Keyboard/k"));

    // The key has to come up first: a second press is what proves that the new binding triggers
    // the jump.
    InputDriver::Release(Key("k"));
    Tick();
    InputDriver::Press(Key("k"));
    Tick();
    EXPECT_TRUE(InputService::JumpTriggered());
}

TEST_F(InputServiceRebindingTest, ACompletedRebindingEnablesTheActionEvenWithTheGameplayMapOff) {
    InputService::SetGameplayInputEnabled(false);
    // Completion enables the rebound action itself and does not restore its earlier state, so Use
    // ends up enabled while the rest of its map stays off.
    Rebind("Use", 1, Pad("buttonNorth"));
    EXPECT_TRUE(Action("Use")->enabled());
    EXPECT_FALSE(Action("Jump")->enabled());
}

TEST_F(InputServiceRebindingTest, EscapeCancelsWithoutSavingAndReenablesTheAction) {
    InputService::StartRebinding("Jump", 1, true);
    // Escape is a keyboard key too, but here it ends the rebinding instead of becoming the new
    // binding.
    Tap(Key("escape"));

    ASSERT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(std::get<0>(ended.Last()));
    EXPECT_TRUE(Action("Jump")->enabled());
    EXPECT_FALSE(Action("Jump")->bindings()[1].overridePath.has_value());
    EXPECT_FALSE(PlayerPrefs::HasKey("MainJump1"));
    EXPECT_TRUE(log().Contains(LogType::Log, "Rebinding of Jump cancelled"));
}

TEST_F(InputServiceRebindingTest, RefusedRequestsLogAnErrorAndLeaveTheActionEnabled) {
    struct Case {
        const char* action;
        int bindingIndex;
        const char* error;
    };
    // Jump has two bindings, so 2 is the first index past the end. Binding 0 of Move is the
    // composite itself; its parts follow from index 1 and can be rebound one by one.
    const Case cases[] = {
        {"Dance", 0, "Input action not found: Dance"},
        {"Jump", 2, "Binding index 2 is out of range for input action Jump"},
        {"Jump", -1, "Binding index -1 is out of range for input action Jump"},
        {"Move", 0, "Cannot rebind binding 0 of input action Move: it is a composite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log().Clear();
        EXPECT_NO_THROW(InputService::StartRebinding(c.action, c.bindingIndex, true));
        EXPECT_TRUE(log().Contains(LogType::Error, c.error));
        // The recorder is not reset between cases, so zero means that no refused request so far
        // has raised the started event.
        EXPECT_EQ(started.Count(), 0u);
        EXPECT_TRUE(Action("Move")->enabled());
        EXPECT_TRUE(Action("Jump")->enabled());
    }
    // The overload that takes an action throws on null, whereas an unknown name is logged as an
    // error.
    EXPECT_THROW(InputService::StartRebinding(std::shared_ptr<InputAction>(), 0, true), NullReferenceError);
}

TEST_F(InputServiceRebindingTest, ExcludeMouseDecidesWhetherAMouseButtonCanBeTheNewBinding) {
    InputService::StartRebinding("Extra", 0, true);
    // An excluded mouse button is ignored and does not cancel: no end is reported, and the same
    // rebinding is still waiting when R is tapped.
    Tap(MouseControl("middleButton"));
    EXPECT_EQ(ended.Count(), 0u);
    Tap(Key("r"));
    EXPECT_EQ(Action("Extra")->bindings()[0].overridePath, "<Keyboard>/r");

    Rebind("Extra", 0, MouseControl("middleButton"), false);
    EXPECT_EQ(Action("Extra")->bindings()[0].overridePath, "<Mouse>/middleButton");
}

TEST_F(InputServiceRebindingTest, OverridesOfEveryBindingSurviveARestartOfTheService) {
    Rebind("Jump", 0, Key("k"));
    Rebind("Jump", 1, Pad("buttonEast"));
    Rebind("Move", 1, Key("i"));  // the "up" part of the WASD composite
    // The part has a name, so the key ends in "up" and not in index 1.
    EXPECT_EQ(PlayerPrefs::GetString("MainMoveup"), "<Keyboard>/i");

    RestartService();
    const auto& jump = Action("Jump")->bindings();
    EXPECT_EQ(jump[0].overridePath, "<Keyboard>/k") << "unnamed bindings of one action keep their own keys";
    EXPECT_EQ(jump[1].overridePath, "<Gamepad>/buttonEast");
    EXPECT_EQ(Action("Move")->bindings()[1].overridePath, "<Keyboard>/i");
    // The "up" part was stored alone, so its neighbour must come back without an override.
    EXPECT_FALSE(Action("Move")->bindings()[2].overridePath.has_value());

    InputDriver::Press(Key("k"));
    Tick();
    EXPECT_TRUE(InputService::JumpTriggered());
}

TEST_F(InputServiceRebindingTest, TheSharedKeyOfEarlierRunsIsReadOnlyForAnActionWithOneUnnamedBinding) {
    PlayerPrefs::SetString("UIClick", "<Mouse>/forwardButton");  // Click: one unnamed binding
    PlayerPrefs::SetString("MainJump", "<Keyboard>/j");          // Jump: two, so the key is ambiguous
    RestartService();
    EXPECT_EQ(Action("Click")->bindings()[0].overridePath, "<Mouse>/forwardButton");
    EXPECT_FALSE(Action("Jump")->bindings()[0].overridePath.has_value());
    EXPECT_FALSE(Action("Jump")->bindings()[1].overridePath.has_value());

    // A reset removes it for good.
    InputService::ResetBinding("Click", 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("UIClick"));
    // The restart shows that the old key is gone from storage, and not just the override in
    // memory.
    RestartService();
    EXPECT_FALSE(Action("Click")->bindings()[0].overridePath.has_value());
}

TEST_F(InputServiceRebindingTest, ResetRemovesAStoredOverrideOnce) {
    Rebind("Jump", 0, Key("k"));
    log().Clear();

    InputService::ResetBinding("Jump", 0);
    EXPECT_FALSE(Action("Jump")->bindings()[0].overridePath.has_value());
    EXPECT_FALSE(PlayerPrefs::HasKey("MainJump0"));
    EXPECT_TRUE(log().Contains(LogType::Log, "Reset input action Jump, binding 0"));

    log().Clear();
    // Binding 0 has already been reset and binding 1 was never stored, so both calls return
    // without a log entry.
    InputService::ResetBinding("Jump", 0);
    InputService::ResetBinding("Jump", 1);
    EXPECT_TRUE(log().Entries().empty()) << "nothing stored, nothing to reset";

    // An override that was never saved is not removed.
    Action("Jump")->ApplyBindingOverride(1, "<Keyboard>/h");
    // ResetBinding goes by the stored key and not by the live override, so an override applied
    // directly to the action stays in place.
    InputService::ResetBinding("Jump", 1);
    EXPECT_EQ(Action("Jump")->bindings()[1].overridePath, "<Keyboard>/h");
}

TEST_F(InputServiceRebindingTest, StoredPathsAreAppliedUnvalidated) {
    PlayerPrefs::SetString("MainJump0", "not a control path");
    PlayerPrefs::SetString("MainJump1", "");
    RestartService();
    // Space triggers Jump by default. That it no longer does shows that a stored override replaces
    // the default path even when it matches no control.
    InputDriver::Press(Key("space"));
    InputDriver::Press(Pad("buttonSouth"));
    Tick();
    EXPECT_FALSE(InputService::JumpTriggered()) << "both bindings now bind nothing";
}

TEST_F(InputServiceRebindingTest, AStoredOverrideThatDoesNotFitItsBindingIsNotAppliedWithAWarning) {
    PlayerPrefs::SetString("MainMove5", "<Keyboard>/k");          // a key on the gamepad stick binding
    PlayerPrefs::SetString("MainMoveup", "<Gamepad>/leftStick");  // a stick on a composite part
    PlayerPrefs::SetString("MainMove6", "<Gamepad>/rightStick");  // fits the joystick stick binding
    PlayerPrefs::SetString("MainMovedown", "<Gamepad>/dpad/up");  // fits a part
    RestartService();

    // Bindings 5 and 6 deliver a whole stick value, so a single key does not fit there but another
    // stick does. Bindings 1 and 2 are composite parts that take a button, so a d-pad direction
    // fits and a stick does not.
    const auto& move = Action("Move")->bindings();
    EXPECT_FALSE(move[5].overridePath.has_value());
    EXPECT_FALSE(move[1].overridePath.has_value());
    EXPECT_EQ(move[6].overridePath, "<Gamepad>/rightStick");
    EXPECT_EQ(move[2].overridePath, "<Gamepad>/dpad/up");
    // One warning for each rejected key, and none for the two that fit.
    EXPECT_EQ(log().Count(LogType::Warning), 2);
    EXPECT_TRUE(log().Contains(LogType::Warning, "MainMove5"));
    EXPECT_TRUE(log().Contains(LogType::Warning, "MainMoveup"));
    EXPECT_EQ(PlayerPrefs::GetString("MainMove5"), "<Keyboard>/k");  // left for the player to reset

    // K is the rejected override of binding 5. Had it been applied, this press would drive Move
    // with a button, and reading the stick-like value could fail.
    InputDriver::Press(Key("k"));
    Tick();
    EXPECT_NO_THROW(InputService::MoveValue());
}

TEST_F(InputServiceRebindingTest, RebindControlPassesItsBindingOn) {
    auto control = MakeComponent<RebindControl>("Rebind Jump");
    // An unset reference and a reference to no action both throw, for starting as well as for
    // resetting.
    EXPECT_THROW(control->StartRebinding(), NullReferenceError);
    control->Action = InputActionReference::Create(nullptr);
    EXPECT_THROW(control->ResetBinding(), NullReferenceError);

    control->Action = InputActionReference::Create(Action("Jump"));
    control->BindingIndex = 1;
    // The right mouse button can be accepted because this flag reaches the service, and the stored
    // key ending in 1 shows that BindingIndex does too.
    control->ExcludeMouse = false;
    control->StartRebinding();
    Tap(MouseControl("rightButton"));
    EXPECT_EQ(PlayerPrefs::GetString("MainJump1"), "<Mouse>/rightButton");

    control->ResetBinding();
    EXPECT_FALSE(PlayerPrefs::HasKey("MainJump1"));
}

}  // namespace
}  // namespace corvane::testing
